// Files that try to hurt the reader: huge lines, floods of headers, random
// and NUL bytes, and paths that are no regular file. Each must load, or fail
// with the documented result, without hanging, crashing or holding more than
// the entries it stores. Big files are made at test time and removed after.
#include "fuzz/ReferenceStore.h"
#include "ini/IniDocument.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char kCannotOpen[] = "Unable to open ini file.";

// Writes `head` and then `fill` up to `size` bytes, in large blocks, so a
// 200 MB file never needs 200 MB of memory in the test.
std::string WriteGenerated(const TempFolder& folder, const std::string& name, std::size_t size,
                           std::string_view head, char fill)
{
    const std::string path = (folder.Path() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    const std::string block(1u << 20, fill);
    for (std::size_t done = head.size(); done < size; done += block.size())
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - done)));
    return path;
}

std::size_t EntryCount(const CIniDocument& ini)
{
    std::size_t count = 0;
    for (const IniSection& section : ini.GetSections())
        count += section.m_names.size();
    return count;
}

struct HostileCase {
    const char* what;
    // Makes the path to load; an empty result skips the case (with the reason
    // in `skip`).
    std::function<std::string(const TempFolder&, std::string& skip)> make;
    bool loads;
    const char* lastError;
    // Checks the store after the load.
    std::function<void(CIniDocument&)> check;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.what;
}

// The same `size` pseudo-random bytes on every call: any byte, or only bytes of
// `alphabet` when it is not empty.
std::string RandomText(std::size_t size, std::string_view alphabet)
{
    std::mt19937 random(20240611u);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = alphabet.empty() ? static_cast<char>(random() & 0xFF) : alphabet[random() % alphabet.size()];
    return bytes;
}

const std::string_view kSyntaxBytes("\n\r[]=a\0", 7);

const HostileCase kCases[] = {
    {"200 MB in one line without a line feed",
     [](const TempFolder& folder, std::string&) {
         return WriteGenerated(folder, "one-line.ini", 200u << 20, "v=", 'v');
     },
     true, "",
     [](CIniDocument& ini) {
         // The first 2047 characters are an entry; the rest arrives in pieces
         // without "=", which are skipped.
         EXPECT_EQ(EntryCount(ini), 1u);
         EXPECT_EQ(ini.GetEntry("", "v"), std::string(2045, 'v'));
     }},
    {"a million headers and no entries",
     [](const TempFolder& folder, std::string&) {
         std::string text;
         for (int i = 0; i < 1'000'000; ++i)
             text += "[header" + std::to_string(i) + "]\n";
         return folder.Write("headers.ini", text);
     },
     true, "",
     [](CIniDocument& ini) {
         EXPECT_TRUE(ini.GetSectionNames().empty());
         EXPECT_EQ(ini.GetEntry("header999999", "x"), "");
         EXPECT_EQ(ini.GetLastError(), "Unable to locate specified key.");
     }},
    {"random bytes",
     [](const TempFolder& folder, std::string&) {
         return folder.Write("random.ini", RandomText(256u << 10, ""));
     },
     true, "",
     [](CIniDocument& ini) { EXPECT_EQ(CheckDocument(ini, ReadReference(RandomText(256u << 10, ""))), ""); }},
    {"random bytes, mostly line ends, brackets and equals signs",
     [](const TempFolder& folder, std::string&) {
         return folder.Write("syntax.ini", RandomText(64u << 10, kSyntaxBytes));
     },
     true, "",
     [](CIniDocument& ini) {
         EXPECT_EQ(CheckDocument(ini, ReadReference(RandomText(64u << 10, kSyntaxBytes))), "");
     }},
    {"16 MB of NUL bytes",
     [](const TempFolder& folder, std::string&) {
         return WriteGenerated(folder, "zeros.ini", 16u << 20, "", '\0');
     },
     true, "", [](CIniDocument& ini) { EXPECT_TRUE(ini.GetSections().empty()); }},
    {"NUL bytes between entries",
     [](const TempFolder& folder, std::string&) {
         return folder.Write("nul-lines.ini", std::string("[S]\n\0\0\0\na=1\n\0=2\nb=\0x\n", 21));
     },
     true, "",
     [](CIniDocument& ini) {
         EXPECT_EQ(EntryCount(ini), 2u);
         EXPECT_EQ(ini.GetEntry("S", "a"), "1");
         EXPECT_EQ(ini.GetEntry("S", "b"), "");
         EXPECT_EQ(ini.FindEntry(ini.FindSection("S"), "b"), 1);
     }},
    {"a directory",
     [](const TempFolder& folder, std::string&) {
         std::filesystem::create_directory(folder.Path() / "chords.ini");
         return (folder.Path() / "chords.ini").string();
     },
     false, kCannotOpen, [](CIniDocument& ini) { EXPECT_TRUE(ini.GetSections().empty()); }},
#ifdef _WIN32
    // "NUL" names the device in every folder.
    {"a device", [](const TempFolder& folder, std::string&) { return (folder.Path() / "NUL").string(); },
     false, kCannotOpen, [](CIniDocument& ini) { EXPECT_TRUE(ini.GetSections().empty()); }},
#else
    {"a FIFO with no writer",
     [](const TempFolder& folder, std::string&) {
         const std::string path = (folder.Path() / "chords.ini").string();
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
     },
     false, kCannotOpen, [](CIniDocument& ini) { EXPECT_TRUE(ini.GetSections().empty()); }},
    {"a file without read permission",
     [](const TempFolder& folder, std::string& skip) {
         if (::geteuid() == 0) {
             skip = "root reads every file";
             return std::string();
         }
         const std::string path = folder.Write("chords.ini", "[S]\na=1\n");
         std::filesystem::permissions(path, std::filesystem::perms::none);
         return path;
     },
     false, kCannotOpen, [](CIniDocument& ini) { EXPECT_TRUE(ini.GetSections().empty()); }},
#endif
};

class IniHostileFilesTest : public testing::TestWithParam<HostileCase> {};

TEST_P(IniHostileFilesTest, LoadsOrFailsAsDocumented)
{
    const HostileCase& c = GetParam();
    TempFolder folder;
    std::string skip;
    const std::string path = c.make(folder, skip);
    if (path.empty())
        GTEST_SKIP() << skip;
    CIniDocument ini;
    ini.SetFilePath(path);
    EXPECT_EQ(ini.LoadFile(), c.loads);
    EXPECT_EQ(ini.GetLastError(), c.lastError);
    c.check(ini);
}

INSTANTIATE_TEST_SUITE_P(Files, IniHostileFilesTest, testing::ValuesIn(kCases));

}  // namespace
