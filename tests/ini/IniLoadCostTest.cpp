// Files shaped to make a load's work grow faster than the file: long lines
// whose pieces look like headers, sections reserved again and again, brackets
// everywhere, names that share a hash. The reader counts its work in this
// build (ini/LoadCost.h); each load must stay within the same bounds per byte
// as the fuzzer holds it to.
// The files are a few megabytes, where a cost that grew with the square of the
// size would pass the bounds hundreds of times over.
#include "fuzz/LoadCostBounds.h"
#include "ini/IniDocument.h"
#include "ini/NameIndex.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// Names of eight bytes that all have the hash kOneHash (NameIndex::HashOf,
// which has no seed), as an attacker would compute them: each found backwards,
// through the hash's steps, from a 64-bit value that folds to it.
constexpr std::uint32_t kOneHash = 0x5EED;

std::vector<std::string> NamesOfOneHash(std::size_t count)
{
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
    std::uint64_t inverse = kMix;  // of kMix, modulo 2^64, by Newton's steps
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - kMix * inverse;
    std::vector<std::string> names;
    for (std::uint64_t high = 1; names.size() < count; ++high) {
        const std::uint64_t folded = (high << 32) | (high ^ kOneHash);  // its halves xor to kOneHash
        const std::uint64_t shifted = folded * inverse;
        const std::uint64_t mixed = shifted ^ (shifted >> 29) ^ (shifted >> 58);
        const std::uint64_t word = (mixed * inverse) ^ (8 * kMix);  // the length of 8 was mixed in first
        std::string name(8, '\0');
        std::memcpy(name.data(), &word, 8);
        if (name.find_first_of(std::string_view("\0\n\r=", 4)) == std::string::npos)
            names.push_back(name);
    }
    return names;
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
    {"100,000 names computed to share one hash",
     [] {
         std::string text = "[S]\n";
         for (const std::string& name : NamesOfOneHash(100'000))
             text += name + "=\n";
         return text;
     },
     [](CIniDocument& ini) {
         const std::vector<std::string> names = NamesOfOneHash(100'000);
         const auto sharing = std::count_if(names.begin(), names.end(), [](const std::string& name) {
             return NameIndex::HashOf(name) == kOneHash;
         });
         EXPECT_EQ(sharing, 100'000);
         ASSERT_EQ(ini.GetSections().size(), 1u);
         EXPECT_EQ(ini.GetSections()[0].m_names.size(), 100'000u);
         int misplaced = 0;
         for (int i = 0; i < 100'000; ++i)
             misplaced += ini.FindEntry(0, names[static_cast<std::size_t>(i)]) != i;
         EXPECT_EQ(misplaced, 0);
         EXPECT_EQ(ini.FindEntry(0, "elsewise"), -1);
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

// A lookup guesses the section from its hash alone before it compares the
// name: sections whose names all share one hash still answer each for itself,
// and a missing section of that hash is missing.
TEST(NameIndexCollisionTest, SectionsOfOneHashAnswerEachForItself)
{
    const std::vector<std::string> names = NamesOfOneHash(9);
    const std::string missing = names.back();
    CIniDocument ini;
    for (std::size_t s = 0; s + 1 < names.size(); ++s)
        for (int e = 0; e < 6; ++e)  // enough for the section to have a table
            ASSERT_TRUE(
                ini.PutEntry(names[s], "entry" + std::to_string(e), std::to_string(s * 10 + e), true));
    for (std::size_t s = 0; s + 1 < names.size(); ++s)
        for (int e = 0; e < 6; ++e)
            EXPECT_EQ(ini.GetEntry(names[s], "entry" + std::to_string(e)), std::to_string(s * 10 + e))
                << s << " " << e;
    EXPECT_EQ(ini.GetEntry(missing, "entry0"), "");
    EXPECT_EQ(ini.GetLastError(), "Unable to locate specified key.");
    EXPECT_EQ(ini.GetEntry(names[3], "entry6"), "");
    EXPECT_EQ(ini.GetLastError(), "Unable to locate specified value.");
}

// An index that meets names of one hash chooses a seed and hashes them again:
// every answer stays the one a scan of the list gives, before, during and
// after, whether names arrive one by one or after a reservation, and repeated
// names cost no long probe either.
TEST(NameIndexCollisionTest, AnswersStayThoseOfAScan)
{
    const std::vector<std::string> names = NamesOfOneHash(20'000);
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{30'000}}) {
        SCOPED_TRACE(reserved);
        std::vector<std::string> list;
        NameIndex index;
        index.Reserve(list, reserved);
        g_iniLoadCost = {};
        for (std::size_t i = 0; i < names.size(); ++i) {
            const NameIndex::Placement placed =
                index.FindOrAppend(list, names[i], NameIndex::HashOf(names[i]), [] {});
            ASSERT_TRUE(placed.appended) << i;
            ASSERT_EQ(placed.position, static_cast<int>(i));
            // The first and the newest name, again: found where they were put.
            EXPECT_EQ(index.FindOrAppend(list, names[0], NameIndex::HashOf(names[0]), [] {}).position, 0);
            EXPECT_EQ(index.Find(list, names[i]), static_cast<int>(i));
        }
        // Far below the square of 20,000: the probes stopped being long.
        EXPECT_LT(g_iniLoadCost.slotsTouched, 40u * names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(index.Find(list, names[i]), static_cast<int>(i));
        EXPECT_EQ(index.Find(list, "missing"), -1);
        EXPECT_EQ(index.Find(list, std::string_view(names[0]).substr(0, 7)), -1);
    }
}

}  // namespace
