// The rules of a correct and playable fingering, on right and wrong examples.
#include "chords/FingeringCheck.h"
#include "chords/ChordName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FingeringCase {
    const char* label;
    const char* tab;
    std::vector<std::string> problems;
};

std::ostream& operator<<(std::ostream& out, const FingeringCase& c)
{
    return out << c.label << " " << c.tab;
}

class FingeringCheckTest : public testing::TestWithParam<FingeringCase> {};

// Judge gives exactly the expected problems, in order.
TEST_P(FingeringCheckTest, Judges)
{
    const FingeringCase& c = GetParam();
    ChordToneSet chord;
    TabString tab;
    std::string error;
    ASSERT_TRUE(ChordNameReader::Read(c.label, chord, error)) << error;
    ASSERT_TRUE(TabString::Read(c.tab, tab, error)) << error;
    EXPECT_EQ(FingeringCheck::Judge(chord, tab), c.problems);
}

const FingeringCase kFingerings[] = {
    // Right: open and barre shapes, slash chords, a missing plain fifth,
    // power chords on two strings.
    {"Am", "x02210", {}},
    {"F", "133211", {}},
    {"Bm7", "x24232", {}},
    {"D/F#", "2x0232", {}},
    {"C7", "x3231x", {}},
    {"A5", "x022xx", {}},
    {"F5i", "x33xxx", {}},
    {"G5", "355xxx", {}},
    {"Bm7(-9/-5)", "7x7768", {}},
    {"C+/G#(add B)", "432100", {}},
    {"A", "x-12-14-14-14-12", {}},
    // A wrong note.
    {"Am", "x02410", {"B is not a tone of Am"}},
    // A wrong bass.
    {"D/F#", "x00232", {"lowest note A, but D/F# needs F#"}},
    {"Am", "002210", {"lowest note E, but Am needs A"}},
    // A missing third, a missing seventh, a missing altered fifth.
    {"A", "x022xx", {"A needs its third C#, which does not sound"}},
    {"G7", "320003", {"G7 needs its seventh F, which does not sound"}},
    {"Dm7-5", "xx0211", {"A is not a tone of Dm7-5", "Dm7-5 needs its flat fifth Ab, which does not sound"}},
    // A power chord needs its fifth and no third.
    {"G5", "320003", {"B is not a tone of G5"}},
    {"A5",
     "x0xxxx",
     {"1 string sounds; a power chord needs 2", "A5 needs its fifth E, which does not sound"}},
    // Too few strings for a full chord.
    {"C", "x3x0xx", {"2 strings sound; a chord needs 3", "C needs its third E, which does not sound"}},
    // A stretch.
    {"A", "x07x2x", {"stretch of 5 frets"}},
    // Too many fingers: five fretted strings and no barre to share them.
    {"D7", "x54535", {"needs 5 fingers"}},
};

INSTANTIATE_TEST_SUITE_P(Fingerings, FingeringCheckTest, testing::ValuesIn(kFingerings));

struct HandCase {
    const char* tab;
    int stretch;
    int fingers;
};

// Stretch is highest minus lowest non-zero fret; one finger may hold a barre
// over strings fretted at its fret or higher, never over open or muted ones.
TEST(FingeringCheckHandTest, StretchAndFingers)
{
    const HandCase cases[] = {
        {"xx0000", 0, 0},           {"x32010", 2, 3}, {"133211", 2, 4},  // barre at 1 under 3, 3, 2
        {"131211", 2, 3},           {"x13331", 2, 3},  // one barre only: 1 at both ends, or 3 across three
        {"1x1111", 0, 2},                              // the muted A string splits the bar
        {"101111", 0, 2},                              // so does an open string
        {"x-12-14-14-14-12", 2, 3}, {"x02229", 7, 2}, {"x54535", 2, 5},
    };
    for (const HandCase& c : cases) {
        TabString tab;
        std::string error;
        ASSERT_TRUE(TabString::Read(c.tab, tab, error)) << c.tab;
        EXPECT_EQ(FingeringCheck::Stretch(tab), c.stretch) << c.tab;
        EXPECT_EQ(FingeringCheck::FingersNeeded(tab), c.fingers) << c.tab;
    }
}

// Note names follow the chord's spelling, low string first.
TEST(FingeringCheckHandTest, NoteNames)
{
    ChordToneSet chord;
    TabString tab;
    std::string error;
    ASSERT_TRUE(ChordNameReader::Read("Bb7", chord, error));
    ASSERT_TRUE(TabString::Read("x13131", tab, error));
    EXPECT_EQ(FingeringCheck::NoteNames(chord, tab), "Bb2 F3 Ab3 D4 F4");
}

}  // namespace
