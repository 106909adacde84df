// The tab-string notation: six symbols from the low E string to the high E string.
#include "chords/TabString.h"

#include <gtest/gtest.h>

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

// Anything else is refused with a reason.
TEST(TabStringTest, RefusesOtherNotation)
{
    const char* const bad[] = {
        "",                   // empty
        "x0222",              // five strings
        "x022200",            // seven strings
        "X02220",             // capital X
        "x0222o",             // letter o for open
        "x-0-2-2-2-0",        // "-" though no fret reaches 10
        "x-12-14-14-14",      // five fields
        "x-12-14-14-14-25",   // beyond the neck
        "x-012-14-14-14-12",  // leading zero
        "x-12--14-14-12",     // empty field
        "x02220 ",            // trailing space
        " x02220",            // leading space
    };
    for (const char* text : bad) {
        TabString tab;
        std::string error;
        EXPECT_FALSE(TabString::Read(text, tab, error)) << '"' << text << '"';
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
