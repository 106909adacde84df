// Reads that fail part-way, come back short or are interrupted: a failure ends
// the load as a failure, never as the end of the file; the others change nothing.
#include "fuzz/ReadPlan.h"
#include "fuzz/ReferenceStore.h"
#include "ini/IniDocument.h"
#include "ini/IniInputFile.h"
#include "ini/IniLineObserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kCannotOpen[] = "Unable to open ini file.";

// Past three 64 KiB blocks, with CR LF ends, over-long lines and a byte-order
// mark, so that short pieces split every kind of line end.
std::string SampleFile()
{
    std::string text = "\xEF\xBB\xBF[Version]\r\nVersion=1\r\n";
    for (int i = 0; text.size() < 200'000; ++i) {
        text += "[S" + std::to_string(i % 7) + "]\r\n";
        text += "k" + std::to_string(i) + "=v" + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
        if (i % 50 == 0)
            text += "long=" + std::string(3000 + i % 5, 'x') + "\n";
    }
    return text + "last=no line feed";
}

std::size_t EntryCount(const CIniDocument& ini)
{
    std::size_t count = 0;
    for (const IniSection& section : ini.GetSections())
        count += section.m_names.size();
    return count;
}

class CountingObserver : public IniLineObserver {
public:
    void OnLine(const IniLineEvent&) override { ++lines; }
    std::size_t lines = 0;
};

struct ReadCase {
    const char* what;
    ReadPlan plan;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.what;
}

const ReadCase kHarmlessReads[] = {
    {"one byte a call", {1, false}},
    {"seven bytes a call", {7, false}},
    {"a little more than a line buffer a call", {2049, false}},
    {"interrupted before every other call", {0, true}},
    {"short and interrupted", {13, true}},
};

class IniHarmlessReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniHarmlessReadTest, LoadsTheSameStore)
{
    TempFolder folder;
    const std::string bytes = SampleFile();
    const std::string path = folder.Write("chords.ini", bytes);
    const ScopedReadPlan plan(GetParam().plan);
    CIniDocument ini;
    ini.SetFilePath(path);
    EXPECT_TRUE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), "");
    EXPECT_EQ(CheckDocument(ini, ReadReference(bytes)), "");
    EXPECT_EQ(ScopedReadPlan::BytesRead(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Reads, IniHarmlessReadTest, testing::ValuesIn(kHarmlessReads));

const ReadCase kFailingReads[] = {
    {"the first read fails", {0, false, 0}},
    {"a read fails within the first block", {0, false, 1000}},
    {"a read fails after two blocks", {0, false, 2 * 65536 + 10}},
    {"short reads, then one fails", {100, true, 150'000}},
};

class IniFailingReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniFailingReadTest, LoadFailsAndKeepsWhatWasRead)
{
    TempFolder folder;
    const std::string bytes = SampleFile();
    const std::string path = folder.Write("chords.ini", bytes);
    CIniDocument whole;
    whole.SetFilePath(path);
    ASSERT_TRUE(whole.LoadFile());

    const ScopedReadPlan plan(GetParam().plan);
    CIniDocument ini;
    ini.SetFilePath(path);
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), kCannotOpen);
    // No more than the bytes read could give, and never the whole file.
    EXPECT_LT(EntryCount(ini), EntryCount(whole));
    EXPECT_LE(ScopedReadPlan::BytesRead(), GetParam().plan.failAfter);
    EXPECT_EQ(ini.GetEntry("", "last"), "");

    CIniDocument observed;
    observed.SetFilePath(path);
    CountingObserver lines;
    const ScopedReadPlan again(GetParam().plan);
    EXPECT_FALSE(observed.LoadFile(lines));
    EXPECT_EQ(observed.GetLastError(), kCannotOpen);
    EXPECT_EQ(EntryCount(observed), EntryCount(ini));
}

INSTANTIATE_TEST_SUITE_P(Reads, IniFailingReadTest, testing::ValuesIn(kFailingReads));

// A file larger than what the store can still take is refused before any of
// it is read, as a file that cannot be read at all: a 5 GB file, and into a
// store that holds text already, a file one byte larger than the room left.
// Both are sparse, so they cost no disk.
TEST(IniFileSizeTest, AFileLargerThanTheStoreCanTakeIsRefusedUnread)
{
    TempFolder folder;
    const std::string small = folder.Write("small.ini", "[S]\na=1\n");
    const std::string huge = folder.Write("huge.ini", "");
    std::filesystem::resize_file(huge, std::uintmax_t{5} << 30);
    const std::string justTooLarge = folder.Write("just-too-large.ini", "");
    std::filesystem::resize_file(justTooLarge, IniText::kMaxSize - 8 + 1);

    {
        CIniDocument ini;
        ini.SetFilePath(huge);
        const ScopedReadPlan plan(ReadPlan{});
        EXPECT_FALSE(ini.LoadFile());
        EXPECT_EQ(ini.GetLastError(), kCannotOpen);
        EXPECT_EQ(ScopedReadPlan::BytesRead(), 0u);
        EXPECT_TRUE(ini.GetSections().empty());
    }
    {
        CIniDocument ini;
        ini.SetFilePath(small);
        ASSERT_TRUE(ini.LoadFile());
        ini.SetFilePath(justTooLarge);
        const ScopedReadPlan plan(ReadPlan{});
        EXPECT_FALSE(ini.LoadFile());
        EXPECT_EQ(ini.GetLastError(), kCannotOpen);
        EXPECT_EQ(ScopedReadPlan::BytesRead(), 0u);
        EXPECT_EQ(ini.GetSectionNames(), std::vector<std::string>{"S"});
        EXPECT_EQ(ini.GetEntry("S", "a"), "1");
    }
}

// Stands for a file that another program goes on writing while it is read:
// once the bytes of the file are read, every read gives more lines.
PlatformReadResult EndlessRead(std::intptr_t handle, char* buffer, std::size_t size)
{
    const PlatformReadResult result = PlatformSystemRead(handle, buffer, size);
    if (result.status != PlatformReadResult::Status::Read || result.bytes != 0)
        return result;
    const std::string_view line = "grown=yes\n";
    for (std::size_t i = 0; i < size; ++i)
        buffer[i] = line[i % line.size()];
    return {PlatformReadResult::Status::Read, size};
}

class ScopedEndlessRead {
public:
    ScopedEndlessRead() { SetPlatformReadForTesting(&EndlessRead); }
    ~ScopedEndlessRead() { SetPlatformReadForTesting(nullptr); }
    ScopedEndlessRead(const ScopedEndlessRead&) = delete;
    ScopedEndlessRead& operator=(const ScopedEndlessRead&) = delete;
};

// The limit itself, on a text that holds at most a megabyte: a file of exactly
// that size is read whole; one byte more is refused unread; a file that grows
// while it is read is read up to the limit and no further, and fails.
TEST(IniFileSizeTest, TheLimitHoldsForAFileOfThatSizeAndOneThatGrows)
{
    constexpr std::size_t kLimit = 1u << 20;
    TempFolder folder;
    std::string fits;
    while (fits.size() + 8 <= kLimit)
        fits += "key=val\n";
    fits += std::string(kLimit - fits.size(), 'x');
    const std::string fitsPath = folder.Write("fits.ini", fits);
    const std::string largerPath = folder.Write("larger.ini", fits + "y");

    {
        IniText text(kLimit);
        IniInputFile file;
        EXPECT_EQ(file.Open(fitsPath, text), PlatformFile::OpenResult::Opened);
        EXPECT_FALSE(file.ReadError());
        EXPECT_EQ(file.Unread(), fits);
    }
    {
        IniText text(kLimit);
        IniInputFile file;
        const ScopedReadPlan plan(ReadPlan{});
        EXPECT_EQ(file.Open(largerPath, text), PlatformFile::OpenResult::NotReadable);
        EXPECT_EQ(ScopedReadPlan::BytesRead(), 0u);
        EXPECT_EQ(text.Size(), 0u);
    }
    {
        IniText text(kLimit);
        IniInputFile file;
        const std::string head = "[S]\na=1\n";
        const std::string headPath = folder.Write("growing.ini", head);
        const ScopedEndlessRead endless;
        EXPECT_EQ(file.Open(headPath, text), PlatformFile::OpenResult::Opened);
        EXPECT_TRUE(file.ReadError());
        // Only the lines that a line feed ended within the limit are kept.
        const std::string_view read = file.Unread();
        EXPECT_LE(read.size(), kLimit);
        EXPECT_GT(read.size(), kLimit - 10);
        EXPECT_EQ(read.substr(0, head.size()), head);
        EXPECT_EQ(read.back(), '\n');
    }
}

#ifdef __linux__
// A file of the system that stat calls regular but whose first read fails.
TEST(IniFailingReadTest, ProcSelfMemIsUnreadable)
{
    CIniDocument ini;
    ini.SetFilePath("/proc/self/mem");
    EXPECT_FALSE(ini.LoadFile());
    EXPECT_EQ(ini.GetLastError(), kCannotOpen);
    EXPECT_TRUE(ini.GetSections().empty());
}
#endif

}  // namespace
