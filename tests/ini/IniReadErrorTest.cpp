// Reads that fail part-way, come back short or are interrupted: a failure ends
// the load as a failure, never as the end of the file; the others change nothing.
#include "fuzz/ReadPlan.h"
#include "fuzz/ReferenceStore.h"
#include "ini/IniDocument.h"
#include "ini/IniLineObserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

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
