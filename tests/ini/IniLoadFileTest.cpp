// Reading a file into the store: the line syntax, line endings, long lines and
// the ways a path can fail to be a readable file.
#include "ini/IniDocument.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Store = std::vector<std::pair<std::string, Entries>>;

Store StoreOf(const CIniDocument& ini)
{
    Store store;
    for (std::size_t s = 0; s < ini.GetSections().size(); ++s) {
        Entries entries;
        const IniSection& section = ini.GetSections()[s];
        for (std::size_t e = 0; e < section.m_names.size(); ++e)
            entries.emplace_back(section.m_names[e], section.m_values[e]);
        store.emplace_back(ini.GetSectionNames()[s], std::move(entries));
    }
    return store;
}

struct LoadCase {
    const char* what;
    std::string bytes;
    Store expected;
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.what;
}

class IniLoadFileTest : public testing::TestWithParam<LoadCase> {};

const std::string k2047(2047, 'v');

const LoadCase kCases[] = {
    {"empty file", "", {}},
    {"plain sections",
     "[Version]\nIniver=1.0\nAuthor=Me\n[AChords]\nA=x02220\n",
     {{"Version", {{"Iniver", "1.0"}, {"Author", "Me"}}}, {"AChords", {{"A", "x02220"}}}}},
    {"CR LF endings", "[Version]\r\nIniver=1.0\r\n", {{"Version", {{"Iniver", "1.0"}}}}},
    {"lone CR and Ctrl-Z kept",
     "[S]\na=1\r2\x1A"
     "\r\n",
     {{"S", {{"a", "1\r2\x1A"}}}}},
    {"last line without line feed", "[S]\na=1", {{"S", {{"a", "1"}}}}},
    {"empty lines keep the section", "[S]\n\na=1\n\n\nb=2\n", {{"S", {{"a", "1"}, {"b", "2"}}}}},
    {"doubled brackets", "[[Version]]\na=1\n", {{"Version", {{"a", "1"}}}}},
    {"inner bracket kept", "[A]B]\na=1\n", {{"A]B", {{"a", "1"}}}}},
    {"spaces in header kept", "[ A ]\na=1\n", {{" A ", {{"a", "1"}}}}},
    {"empty header is the unnamed section",
     "x=0\n[]\na=1\n[[]\nb=2\n",
     {{"", {{"x", "0"}, {"a", "1"}, {"b", "2"}}}}},
    {"header test before equals", "[A=B]\na=1\n", {{"A=B", {{"a", "1"}}}}},
    {"not headers", "[\n [V=1]\n[V=2] \n", {{"", {{" [V", "1]"}, {"[V", "2] "}}}}},
    {"spaces around equals kept", "[S]\nKey = Value\n", {{"S", {{"Key ", " Value"}}}}},
    {"equals splits once", "[S]\na=b=c\n=x\nx=\n", {{"S", {{"a", "b=c"}, {"", "x"}, {"x", ""}}}}},
    {"comment-like lines are entries", "[S]\n;a=1\n#b=2\n", {{"S", {{";a", "1"}, {"#b", "2"}}}}},
    {"repeated entry: last value wins, first position kept",
     "[S]\nA=1\nB=0\nA=2\n",
     {{"S", {{"A", "2"}, {"B", "0"}}}}},
    {"repeated section continues",
     "[G]\na=1\n[H]\nb=2\n[G]\nc=3\n",
     {{"G", {{"a", "1"}, {"c", "3"}}}, {"H", {{"b", "2"}}}}},
    {"header without entries leaves no section", "[Empty]\n[S]\na=1\n[Trailing]\n", {{"S", {{"a", "1"}}}}},
    {"line without equals skipped", "[S]\njunk\na=1\n", {{"S", {{"a", "1"}}}}},
    {"NUL ends the line's text", std::string("[S]\na=1\0tail\nb=2\n", 17), {{"S", {{"a", "1"}, {"b", "2"}}}}},
    {"line that is only NUL then text", std::string("[S]\n\0a=1\nb=2\n", 13), {{"S", {{"b", "2"}}}}},
    {"byte-order mark dropped",
     "\xEF\xBB\xBF"
     "[Version]\na=1\n",
     {{"Version", {{"a", "1"}}}}},
    {"byte-order mark only at the start",
     "[S]\n\xEF\xBB\xBF"
     "a=1\n",
     {{"S",
       {{"\xEF\xBB\xBF"
         "a",
         "1"}}}}},
    {"high bytes kept",
     "[S]\n\xE9"
     "=\xFC\x80"
     "\n",
     {{"S", {{"\xE9", "\xFC\x80"}}}}},
    {"line of exactly 2047 characters",
     "[S]\na=" + k2047.substr(2) + "\nb=1\n",
     {{"S", {{"a", k2047.substr(2)}, {"b", "1"}}}}},
    {"line of exactly 2047 characters before CR LF",
     "[S]\r\na=" + k2047.substr(2) + "\r\nb=1\r\n",
     {{"S", {{"a", k2047.substr(2)}, {"b", "1"}}}}},
    {"line of 2048 characters: the rest is a further line",
     "[S]\na=" + k2047.substr(2) + "=z\nb=1\n",
     {{"S", {{"a", k2047.substr(2)}, {"", "z"}, {"b", "1"}}}}},
    {"long line in three pieces",
     "[S]\na=" + k2047.substr(2) + "b=" + k2047.substr(2) + "c=1\nd=2",
     {{"S", {{"a", k2047.substr(2)}, {"b", k2047.substr(2)}, {"c", "1"}, {"d", "2"}}}}},
};

// Each file gives exactly the store it should.
TEST_P(IniLoadFileTest, GivesExpectedStore)
{
    TempFolder folder;
    CIniDocument ini;
    ini.SetFilePath(folder.Write("chords.ini", GetParam().bytes));
    ASSERT_TRUE(ini.LoadFile());
    EXPECT_EQ(StoreOf(ini), GetParam().expected);
    EXPECT_EQ(ini.GetLastError(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, IniLoadFileTest, testing::ValuesIn(kCases));

// A path with nothing there fails and leaves the last error as it was.
TEST(IniLoadFileFailTest, MissingFileKeepsLastError)
{
    TempFolder folder;
    CIniDocument ini;
    ini.SetFilePath((folder.Path() / "absent.ini").string());
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "");
    ini.GetEntry("x", "y");
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to locate specified key.");
}

// An empty path names no file.
TEST(IniLoadFileFailTest, EmptyPathIsMissing)
{
    CIniDocument ini;
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "");
}

// A directory exists but is no file: it must not pass as an empty one.
TEST(IniLoadFileFailTest, DirectoryCannotBeOpened)
{
    TempFolder folder;
    CIniDocument ini;
    ini.SetFilePath(folder.Path().string());
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to open ini file.");
}

// A second load adds to the store and replaces values already there.
TEST(IniLoadFileFailTest, SecondLoadAddsToStore)
{
    TempFolder folder;
    CIniDocument ini;
    ini.SetFilePath(folder.Write("one.ini", "[S]\na=1\nb=2\n"));
    ASSERT_TRUE(ini.LoadFile());
    ini.SetFilePath(folder.Write("two.ini", "b=root\n[S]\nb=3\nc=4\n"));
    ASSERT_TRUE(ini.LoadFile());
    EXPECT_EQ(StoreOf(ini), (Store{{"S", {{"a", "1"}, {"b", "3"}, {"c", "4"}}}, {"", {{"b", "root"}}}}));
}

// The path is UTF-8 bytes: a folder named in any script holds a file that
// loads (on Windows whatever the ANSI code page), and nothing is found there
// by a name that is only alike. The store keeps the file's bytes as they are.
TEST(IniLoadFileTest, FolderNamedInAnyScript)
{
    TempFolder folder;
    for (const char8_t* name :
         {u8"Akkorde \u2013 \u00DCbung", u8"\u0410\u043A\u043A\u043E\u0440\u0434\u044B"}) {
        const std::filesystem::path subfolder = folder.Path() / name;
        ASSERT_TRUE(std::filesystem::create_directory(subfolder));
        std::ofstream(subfolder / "chords.ini", std::ios::binary) << "[Version]\nAuthor=J\xC3\xBCrgen\n";
        const std::u8string path = (subfolder / "chords.ini").u8string();

        CIniDocument ini;
        ini.SetFilePath(std::string(path.begin(), path.end()));
        EXPECT_TRUE(ini.LoadFile()) << ini.GetFilePath();
        EXPECT_EQ(ini.GetEntry("Version", "Author"), "J\xC3\xBCrgen");

        // The same name with one more letter is no folder.
        const std::u8string near = (folder.Path() / (std::u8string(name) + u8"x") / "chords.ini").u8string();
        CIniDocument absent;
        absent.SetFilePath(std::string(near.begin(), near.end()));
        EXPECT_FALSE(absent.LoadFile());
        EXPECT_EQ(absent.GetLastError(), "");
    }
}

#ifdef _WIN32

// "NUL" names the device in every folder: it is no settings file.
TEST(IniLoadFileFailTest, DeviceIsRefused)
{
    TempFolder folder;
    CIniDocument ini;
    ini.SetFilePath((folder.Path() / "NUL").string());
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to open ini file.");
}

#else

// The status query follows links: a link to a file reads the file, a
// dangling link counts as absent.
TEST(IniLoadFileFailTest, SymbolicLinks)
{
    TempFolder folder;
    const std::string target = folder.Write("real.ini", "[S]\na=1\n");
    std::filesystem::create_symlink(target, folder.Path() / "link.ini");
    std::filesystem::create_symlink(folder.Path() / "nowhere.ini", folder.Path() / "dangling.ini");

    CIniDocument linked;
    linked.SetFilePath((folder.Path() / "link.ini").string());
    EXPECT_TRUE(linked.LoadFile());
    EXPECT_EQ(linked.GetEntry("S", "a"), "1");

    CIniDocument dangling;
    dangling.SetFilePath((folder.Path() / "dangling.ini").string());
    EXPECT_FALSE(dangling.LoadFile());
    EXPECT_EQ(dangling.GetLastError(), "");
}

// A FIFO is refused at once instead of blocking until a writer comes.
TEST(IniLoadFileFailTest, FifoIsRefusedWithoutBlocking)
{
    TempFolder folder;
    const std::string fifo = (folder.Path() / "chords.ini").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CIniDocument ini;
    ini.SetFilePath(fifo);
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to open ini file.");
}

// A device is no settings file either.
TEST(IniLoadFileFailTest, DeviceIsRefused)
{
    CIniDocument ini;
    ini.SetFilePath("/dev/zero");
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to open ini file.");
}

// A file we may not read: found, but cannot be opened.
TEST(IniLoadFileFailTest, UnreadableFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    const std::string path = folder.Write("chords.ini", "[S]\na=1\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    CIniDocument ini;
    ini.SetFilePath(path);
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to open ini file.");
}

#endif

}  // namespace
