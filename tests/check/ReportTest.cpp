// The report as it streams: findings written while the file is still being
// read, a bounded number of each kind, names that cannot split a line, and
// the real cause when a file cannot be found.
#include "ChordFileCheck.h"
#include "ReportWriter.h"

#include "support/TempFolder.h"

#include "chords/ChordLookup.h"
#include "ini/IniDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t CountHolding(const std::vector<std::string>& lines, const std::string& part)
{
    std::size_t count = 0;
    for (const std::string& line : lines)
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

struct CheckRun {
    int status;
    std::string out;
    std::string err;
};

CheckRun Check(const std::string& path, bool music = false)
{
    std::ostringstream out;
    std::ostringstream err;
    CheckOptions options;
    options.music = music;
    const int status = RunCheck(path, options, out, err);
    return {status, out.str(), err.str()};
}

// More than the limit of two kinds: the first of each are shown, the rest
// counted, and the summary counts them all.
TEST(ReportTest, EachKindShowsAtMostTheLimit)
{
    const std::size_t limit = ReportWriter::kDefaultLimit;
    std::string text = std::string("[Version]\n") + kVersionEntry + "=1\nAuthor=me\n[AChords]\n";
    for (std::size_t i = 0; i < limit + 500; ++i)
        text += "zz" + std::to_string(i) + "=x\n";
    for (std::size_t i = 0; i < limit + 200; ++i)
        text += "junk" + std::to_string(i) + "\n";
    TempFolder folder;
    const std::string path = folder.Write("many.ini", text);
    const CheckRun run = Check(path);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = LinesOf(run.out);

    EXPECT_EQ(CountHolding(lines, "serves no chord"), limit);
    EXPECT_EQ(CountHolding(lines, "; the program skips the line"), limit);
    EXPECT_EQ(CountHolding(lines, ": note: 500 more entries that serve nothing are left out"), 1u);
    EXPECT_EQ(CountHolding(lines, ": note: 200 more skipped lines are left out"), 1u);
    // The last shown of each kind is the limit-th in line order.
    EXPECT_EQ(CountHolding(lines, "\"zz" + std::to_string(limit - 1) + "\""), 1u);
    EXPECT_EQ(CountHolding(lines, "\"zz" + std::to_string(limit) + "\""), 0u);
    const std::size_t shownErrors = CountHolding(lines, ": error: ");
    EXPECT_EQ(lines.back(), path + ": " + std::to_string(shownErrors + 700) + " errors, 0 warnings")
        << "the summary counts the findings left out";
}

// Findings about lines reach the report while later lines are still read.
TEST(ReportTest, LineFindingsAreWrittenAsTheyAreFound)
{
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "junk" + std::to_string(i) + "\n";
    CIniDocument ini;
    ini.SetFilePath(folder.Write("junk.ini", text));
    std::ostringstream out;
    ReportWriter report(out, "junk.ini");
    ChordFileCheck check(ini, report, CheckOptions{false});
    ASSERT_TRUE(ini.LoadFile(check));
    // Before Finish: all lines but the last have their finding written.
    const std::vector<std::string> early = LinesOf(out.str());
    ASSERT_EQ(early.size(), 99u);
    EXPECT_EQ(early.front().rfind("junk.ini:1: error: \"junk0\"", 0), 0u) << early.front();
    check.Finish(ini);
    const std::vector<std::string> all = LinesOf(out.str());
    EXPECT_EQ(all[99].rfind("junk.ini:100: error: \"junk99\"", 0), 0u) << all[99];
    EXPECT_NE(all.back().find("is missing"), std::string::npos);
}

#ifndef _WIN32
// A name with a line feed and a tab in it stays on one line of the report.
TEST(ReportTest, FileNamesAreEscaped)
{
    TempFolder folder;
    const std::string path = folder.Write("a\nb\t\"c\".ini", "junk\n");
    const CheckRun run = Check(path);
    EXPECT_EQ(run.status, 1);
    const std::string shown = (folder.Path() / "a\\nb\\t\"c\".ini").string();
    for (const std::string& line : LinesOf(run.out))
        EXPECT_EQ(line.rfind(shown + ":", 0), 0u) << line;
    EXPECT_EQ(LinesOf(run.out).front(), shown + ":1: error: \"junk\" is neither a [section] header nor a "
                                                "name=value entry; the program skips the line");
}
#endif

// Why a file cannot be checked: each cause named as it is.
TEST(ReportTest, StatusErrorsKeepTheirCause)
{
    TempFolder folder;
    const CheckRun missing = Check((folder.Path() / "none.ini").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(": cannot read the file: there is no such file"), std::string::npos)
        << missing.err;

#ifndef _WIN32
    // Windows calls a name too long an invalid name, which the loader takes for absent.
    const CheckRun tooLong = Check((folder.Path() / (std::string(300, 'n') + ".ini")).string());
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_NE(tooLong.err.find(": cannot read the file: its name is too long"), std::string::npos)
        << tooLong.err;

    if (::geteuid() == 0)
        GTEST_SKIP() << "root enters every folder";
    const std::filesystem::path closed = folder.Path() / "closed";
    std::filesystem::create_directory(closed);
    folder.Write("closed/chords.ini", "[Version]\n");
    std::filesystem::permissions(closed, std::filesystem::perms::none);
    const CheckRun shut = Check((closed / "chords.ini").string());
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
    EXPECT_EQ(shut.status, 2);
    EXPECT_NE(shut.err.find(": cannot read the file: a folder on its path may not be entered"),
              std::string::npos)
        << shut.err;
#endif
}

}  // namespace
