// The tab-string notation: six symbols from the low E string to the high E string.
#include "chords/TabString.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Six characters when every fret is below 10, low E first.
TEST(TabStringTest, ReadsSixCharacters)
{
    TabString tab;
    std::string error;
    ASSERT_TRUE(TabString::Read("x02210", tab, error)) << error;
    const int expected[6] = {TabString::kMuted, 0, 2, 2, 1, 0};
    for (int s = 0; s < TabString::kStrings; ++s)
        EXPECT_EQ(tab.Fret(s), expected[s]) << s;
    EXPECT_EQ(tab.SoundingNotes(), (std::vector<int>{45, 52, 57, 60, 64}));  // A2 E3 A3 C4 E4
    EXPECT_EQ(tab.ToText(), "x02210");
}

// Six fields joined by "-" when a fret is 10 or more.
TEST(TabStringTest, ReadsJoinedFields)
{
    TabString tab;
    std::string error;
    ASSERT_TRUE(TabString::Read("x-12-14-14-14-12", tab, error)) << error;
    EXPECT_EQ(tab.Fret(0), TabString::kMuted);
    EXPECT_EQ(tab.Fret(1), 12);
    EXPECT_EQ(tab.Fret(5), 12);
    EXPECT_EQ(tab.SoundingNotes(), (std::vector<int>{57, 64, 69, 73, 76}));
    EXPECT_EQ(tab.ToText(), "x-12-14-14-14-12");
}

// Standard tuning, open: E2 A2 D3 G3 B3 E4.
TEST(TabStringTest, OpenStringsInStandardTuning)
{
    TabString tab;
    std::string error;
    ASSERT_TRUE(TabString::Read("000000", tab, error));
    EXPECT_EQ(tab.SoundingNotes(), (std::vector<int>{40, 45, 50, 55, 59, 64}));
}

// Anything else is refused with a reason; a wrong count is named before a wrong symbol.
TEST(TabStringTest, RefusesOtherNotation)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "empty tab"},
        {"x0222", "tab has 5 symbols; it needs 6, low E to high E"},
        {"x022200", "tab has 7 symbols; it needs 6, low E to high E"},
        {"X02220", "\"X\" is no string symbol: write x or a fret number"},
        {"X0222", "tab has 5 symbols; it needs 6, low E to high E"},
        {"x0222o", "\"o\" is no string symbol: write x or a fret number"},
        {"x-0-2-2-2-0", "every fret is below 10, so the tab is written without \"-\": x02220"},
        {"x-12-14-14-14", "tab has 5 symbols; it needs 6, low E to high E"},
        {"x-12-14-14-14-25", "fret 25 is beyond the neck (24 frets)"},
        {"x-12-14-14-14-123", "\"123\" is no string symbol: write x or a fret number"},
        {"x-012-14-14-14-12", "\"012\" is no string symbol: write x or a fret number"},
        {"x-12--14-14-12", "\"\" is no string symbol: write x or a fret number"},
        {"x02220 ", "tab has 7 symbols; it needs 6, low E to high E"},
        {" x02220", "tab has 7 symbols; it needs 6, low E to high E"},
        {"x0222\xC3", "\"\xC3\" is no string symbol: write x or a fret number"},
    };
    for (const auto& c : cases) {
        TabString tab;
        tab.SetFret(0, 3);
        std::string error;
        EXPECT_FALSE(TabString::Read(c.text, tab, error)) << '"' << c.text << '"';
        EXPECT_EQ(error, c.error) << '"' << c.text << '"';
        EXPECT_EQ(tab.Fret(0), 3) << "a refused text leaves the tab alone: " << c.text;
    }
}

// The one reader of the notation names the first problem with where it lies.
TEST(ReadTabNotationTest, NamesTheFirstProblemAndWhereItLies)
{
    using Kind = TabProblem::Kind;
    const struct {
        const char* text;
        Kind kind;
        bool joined;
        std::size_t count;
        std::size_t index;
        const char* found;
    } cases[] = {
        {"", Kind::Empty, false, 0, 0, ""},
        {"x0222", Kind::WrongCount, false, 5, 0, ""},
        {"x0222o", Kind::NotASymbol, false, 6, 5, "o"},
        {"X0222", Kind::NotASymbol, false, 5, 0, "X"},             // side by side: symbols before the count
        {"x0222\xC3\xA9", Kind::NotASymbol, false, 7, 5, "\xC3"},  // one byte
        {"x-12-14-1a-14", Kind::WrongCount, true, 5, 0, ""},       // joined: the count before the fields
        {"x-12--14-14-12", Kind::EmptyField, true, 6, 2, ""},
        {"x-12-14-14-14-X", Kind::NotAFretNumber, true, 6, 5, "X"},
        {"x-0a-14-14-14-12", Kind::NotAFretNumber, true, 6, 1, "0a"},
        {"x-00-14-14-14-12", Kind::LeadingZero, true, 6, 1, "00"},
        {"25-x-x-x-x-x", Kind::FretTooHigh, true, 6, 0, "25"},
        {"x-12-14-14-14-123", Kind::FretTooHigh, true, 6, 5, "123"},
        {"x-0-2-2-2-0", Kind::NeedlessDashes, true, 6, 0, ""},
    };
    for (const auto& c : cases) {
        const TabReading reading = ReadTabNotation(c.text);
        ASSERT_TRUE(reading.problem.has_value()) << c.text;
        EXPECT_EQ(reading.problem->kind, c.kind) << c.text;
        EXPECT_EQ(reading.problem->joined, c.joined) << c.text;
        EXPECT_EQ(reading.problem->count, c.count) << c.text;
        EXPECT_EQ(reading.problem->index, c.index) << c.text;
        EXPECT_EQ(reading.problem->found, c.found) << c.text;
    }
}

// A tab in the notation reads into its frets; so does one joined needlessly.
TEST(ReadTabNotationTest, GivesTheFrets)
{
    const struct {
        const char* text;
        bool inNotation;
        std::array<int, TabString::kStrings> frets;
    } cases[] = {
        {"x02210", true, {TabString::kMuted, 0, 2, 2, 1, 0}},
        {"24-x-x-x-x-x", true, {24, -1, -1, -1, -1, -1}},
        {"0-10-0-0-0-0", true, {0, 10, 0, 0, 0, 0}},
        {"x-0-2-2-2-0", false, {TabString::kMuted, 0, 2, 2, 2, 0}},
    };
    for (const auto& c : cases) {
        const TabReading reading = ReadTabNotation(c.text);
        EXPECT_EQ(!reading.problem.has_value(), c.inNotation) << c.text;
        for (int s = 0; s < TabString::kStrings; ++s)
            EXPECT_EQ(reading.tab.Fret(s), c.frets[static_cast<std::size_t>(s)]) << c.text << " string " << s;
    }
}

}  // namespace
