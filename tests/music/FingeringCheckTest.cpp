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
    // The bass is the lowest pitch: the open G string below the D string's C.
    {"C/G", "x-x-10-0-8-0", {}},
    {"C", "x-x-10-0-8-0", {"lowest note G, but C needs C"}},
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

struct TeacherCase {
    const char* tab;
    const char* fingers;  // one symbol a string: "x" muted, "0" open, else the finger
    const char* barre;    // "fret:low-high" (strings from 0), or ""
};

// The fingers a guitar teacher writes for the open shapes and for the same
// shapes barred up the neck.
TEST(FingeringCheckHandTest, FingersAsATeacherWritesThem)
{
    const TeacherCase cases[] = {
        // Open shapes: one finger a fret, at one fret from the low string up.
        {"022100", "023100", ""},       // E
        {"022000", "012000", ""},       // Em
        {"x02220", "x01230", ""},       // A
        {"x02210", "x02310", ""},       // Am
        {"xx0232", "xx0132", ""},       // D
        {"xx0231", "xx0231", ""},       // Dm
        {"xx0212", "xx0213", ""},       // D7
        {"x32010", "x32010", ""},       // C
        {"x32310", "x32410", ""},       // C7
        {"320003", "210003", ""},       // G
        {"320033", "210034", ""},       // G with the D on the B string
        {"xx3211", "xx3211", "1:4-5"},  // small F: the index lies across B and E
        // E shape barred: index across all six, 3-4 on A and D, 2 on G.
        {"133211", "134211", "1:0-5"},  // F
        {"355433", "134211", "3:0-5"},  // G
        {"577655", "134211", "5:0-5"},  // A
        {"355333", "134111", "3:0-5"},  // Gm
        // A shape barred: index across fret 2 from the A string, 2-3-4 above.
        {"x13331", "x12341", "1:1-5"},  // Bb
        {"x24442", "x12341", "2:1-5"},  // B
        {"x35553", "x12341", "3:1-5"},  // C
        {"x46664", "x12341", "4:1-5"},  // Db
        {"x57775", "x12341", "5:1-5"},  // D
        {"x24432", "x13421", "2:1-5"},  // Bm
        {"x57575", "x13141", "5:1-5"},  // D7
        // C shape barred: the index across G to E at the C shape's open strings.
        {"x54232", "x43121", "2:3-5"},  // D
        // G shape barred: index across D, G and B.
        {"542225", "321114", "2:2-4"},  // A
        // D shape moved up: no barre, the index where the open D was.
        {"xx2454", "xx1243", ""},  // E
        // Five fingers and no barre: no numbering.
        {"x54535", "x00000", ""},
    };
    for (const TeacherCase& c : cases) {
        SCOPED_TRACE(c.tab);
        TabString tab;
        std::string error;
        ASSERT_TRUE(TabString::Read(c.tab, tab, error));
        std::vector<int> frets;
        for (int s = 0; s < TabString::kStrings; ++s)
            frets.push_back(tab.Fret(s));
        const FingerPlan plan = FingeringCheck::PlanFingers(frets);
        std::string fingers;
        for (int s = 0; s < TabString::kStrings; ++s)
            fingers +=
                tab.Fret(s) < 0 ? 'x' : static_cast<char>('0' + plan.fingers[static_cast<std::size_t>(s)]);
        EXPECT_EQ(fingers, c.fingers);
        const std::string barre = plan.barre ? std::to_string(plan.barre->fret) + ":" +
                                                   std::to_string(plan.barre->lowString) + "-" +
                                                   std::to_string(plan.barre->highString)
                                             : "";
        EXPECT_EQ(barre, c.barre);
        // The diagram's hand is the same.
        const HandShape hand = FingeringCheck::Hand(tab);
        for (int s = 0; s < TabString::kStrings; ++s)
            EXPECT_EQ(hand.fingers[static_cast<std::size_t>(s)], plan.fingers[static_cast<std::size_t>(s)]);
    }
}

// Any number of strings: a ukulele's C7 and an eight-string's barre.
TEST(FingeringCheckHandTest, FingersOnOtherInstruments)
{
    const FingerPlan c7 = FingeringCheck::PlanFingers({0, 0, 0, 1});
    EXPECT_EQ(c7.fingers, (std::vector<int>{0, 0, 0, 1}));
    const FingerPlan eight = FingeringCheck::PlanFingers({3, 3, 5, 5, 4, 3, 3, 3});
    ASSERT_TRUE(eight.barre.has_value());
    EXPECT_EQ(eight.barre->lowString, 0);
    EXPECT_EQ(eight.barre->highString, 7);
    EXPECT_EQ(eight.fingers, (std::vector<int>{1, 1, 3, 4, 2, 1, 1, 1}));
    EXPECT_TRUE(eight.Playable());
}

}  // namespace
