// Files shaped to make a load's work grow faster than the file: long lines
// whose pieces look like headers, sections reserved again and again, brackets
// everywhere. The reader counts its work in this build (ini/LoadCost.h); each
// load must stay within the same bounds per byte as the fuzzer holds it to.
// The files are a few megabytes, where a cost that grew with the square of the
// size would pass the bounds hundreds of times over.
#include "fuzz/LoadCostBounds.h"
#include "ini/IniDocument.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

// One piece of an over-long line that reads as a header: "[", then 2045
// characters that begin with `name`, then "]".
std::string HeaderPiece(const std::string& name)
{
    return "[" + name + std::string(2045 - name.size(), 'h') + "]";
}

std::string Numbered(const char* prefix, std::size_t i)
{
    std::string digits = std::to_string(i);
    return prefix + std::string(8 - digits.size(), '0') + digits;
}

struct CostCase {
    const char* what;
    std::function<std::string()> make;
    // Checks what the load stored.
    std::function<void(CIniDocument&)> check;
};

void PrintTo(const CostCase& c, std::ostream* out)
{
    *out << c.what;
}

const CostCase kCases[] = {
    {"one line of 2,000 pieces that each look like the same header",
     [] {
         std::string text(2047, 'x');
         for (int i = 0; i < 2000; ++i)
             text += HeaderPiece("");
         return text + "\n";
     },
     [](CIniDocument& ini) { EXPECT_TRUE(ini.GetSections().empty()); }},
    {"pieces that look like 500 headers, each with an entry piece, then a million short lines",
     [] {
         std::string text(2047, 'x');
         for (std::size_t i = 0; i < 500; ++i)
             text += HeaderPiece(Numbered("s", i)) + "k=" + std::string(2045, 'v');
         text += "\n";
         for (int i = 0; i < 1'000'000; ++i)
             text += "a\n";
         return text;
     },
     [](CIniDocument& ini) {
         ASSERT_EQ(ini.GetSections().size(), 500u);
         EXPECT_EQ(ini.GetEntry(Numbered("s", 499) + std::string(2045 - 9, 'h'), "k"),
                   std::string(2045, 'v'));
     }},
    {"a section of 200,000 entries that 20,000 later headers each add a few to",
     [] {
         std::string text = "[A]\n";
         std::size_t entry = 0;
         for (; entry < 200'000; ++entry)
             text += Numbered("k", entry) + "=\n";
         for (int header = 0; header < 20'000; ++header) {
             text += "[A]\n";
             for (int i = 0; i < 6; ++i, ++entry)
                 text += Numbered("later.entry.", entry) + "=\n";
         }
         return text;
     },
     [](CIniDocument& ini) {
         ASSERT_EQ(ini.GetSections().size(), 1u);
         EXPECT_EQ(ini.GetSections()[0].m_names.size(), 320'000u);
         EXPECT_EQ(ini.FindEntry(0, Numbered("later.entry.", 319'999)), 319'999);
     }},
    {"300,000 headers, each a line of its own",
     [] {
         std::string text;
         for (std::size_t i = 0; i < 300'000; ++i)
             text += "[" + Numbered("h", i) + "]\n";
         return text;
     },
     [](CIniDocument& ini) { EXPECT_TRUE(ini.GetSections().empty()); }},
    {"values full of brackets, then lines that start with one and are no header",
     [] {
         std::string text = "[S]\n";
         for (std::size_t i = 0; i < 100'000; ++i)
             text += Numbered("k", i) + "=[[[[]]]]\n";
         for (std::size_t i = 0; i < 100'000; ++i)
             text += "[" + Numbered("b", i) + "=[]x\n";
         return text;
     },
     [](CIniDocument& ini) {
         ASSERT_EQ(ini.GetSections().size(), 1u);
         EXPECT_EQ(ini.GetEntry("S", Numbered("k", 99'999)), "[[[[]]]]");
         EXPECT_EQ(ini.GetEntry("S", "[" + Numbered("b", 99'999)), "[]x");
     }},
    {"entries that all repeat a few names, in one line of pieces",
     [] {
         std::string text = "[S]\n";
         for (int i = 0; i < 2000; ++i)
             text += "k" + std::to_string(i % 3) + "=" + std::string(2044, 'v');
         return text + "\n";
     },
     [](CIniDocument& ini) {
         ASSERT_EQ(ini.GetSections().size(), 1u);
         EXPECT_EQ(ini.GetSections()[0].m_names.size(), 3u);
     }},
};

class IniLoadCostTest : public testing::TestWithParam<CostCase> {};

TEST_P(IniLoadCostTest, WorkStaysInProportionToTheFile)
{
    const CostCase& c = GetParam();
    TempFolder folder;
    const std::string text = c.make();
    CIniDocument ini;
    ini.SetFilePath(folder.Write("chords.ini", text));
    g_iniLoadCost = {};
    ASSERT_TRUE(ini.LoadFile());
    const IniLoadCost cost = g_iniLoadCost;
    EXPECT_EQ(LoadCostProblem(cost, text.size()), "");
    // The count saw the load at all: every byte is looked at at least once.
    EXPECT_GE(cost.bytesExamined, text.size());
    c.check(ini);
}

INSTANTIATE_TEST_SUITE_P(Files, IniLoadCostTest, testing::ValuesIn(kCases));

}  // namespace
