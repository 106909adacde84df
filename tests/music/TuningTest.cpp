// Tunings: presets by name, notes with octaves, and the capo.
#include "chords/Tuning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text goes to ReadTuning; several spellings may share one result, as "drop d", "DROP-D" and
// "dropd" do.
struct TuningCase {
    const char* text;
    const char* notes;  // as Text() writes them back
};

// Preset names match in either case, with a space, a hyphen or nothing between their words.
// Accidentals come back as flats or sharps as the tuning spells them: Eb2 for "half step down",
// C#2 for "c#2".
TEST(TuningTest, ReadsPresetsAndNotes)
{
    const TuningCase cases[] = {
        {"Standard", "E2 A2 D3 G3 B3 E4"},
        {"drop d", "D2 A2 D3 G3 B3 E4"},
        {"DROP-D", "D2 A2 D3 G3 B3 E4"},
        {"dropd", "D2 A2 D3 G3 B3 E4"},
        {"half step down", "Eb2 Ab2 Db3 Gb3 Bb3 Eb4"},
        {"Full Step Down", "D2 G2 C3 F3 A3 D4"},
        {"drop c", "C2 G2 C3 F3 A3 D4"},
        {"dadgad", "D2 A2 D3 G3 A3 D4"},
        {"open g", "D2 G2 D3 G3 B3 D4"},
        {"Open D", "D2 A2 D3 F#3 A3 D4"},
        {"open-e", "E2 B2 E3 G#3 B3 E4"},
        {"Open C", "C2 G2 C3 G3 C4 E4"},
        {"7 string", "B1 E2 A2 D3 G3 B3 E4"},
        {"bass", "E1 A1 D2 G2"},
        {"ukulele", "G4 C4 E4 A4"},
        {"Baritone Ukulele", "D3 G3 B3 E4"},
        {"mandolin", "G3 D4 A4 E5"},
        // Notes, re-entrant or not, by spaces or commas.
        {"D2 A2 D3 G3 A3 D4", "D2 A2 D3 G3 A3 D4"},
        {"G4,C4,E4,A4", "G4 C4 E4 A4"},
        {"B0 E1 A1 D2 G2 C3 F3 Bb3", "B0 E1 A1 D2 G2 C3 F3 Bb3"},
        {"c#2 f#2 b2 e3", "C#2 F#2 B2 E3"},
    };
    for (const TuningCase& c : cases) {
        Tuning tuning;
        std::string error;
        ASSERT_TRUE(ReadTuning(c.text, tuning, error)) << c.text << ": " << error;
        EXPECT_EQ(tuning.Text(), c.notes) << c.text;
    }
}

TEST(TuningTest, PresetsStartWithStandard)
{
    // Fatal on a mismatch, so front() below is not called on an empty list.
    ASSERT_EQ(TuningPresets().size(), 15u);
    EXPECT_EQ(TuningPresets().front().name, "Standard");
    EXPECT_TRUE(TuningPresets().front().IsStandardGuitar());
    Tuning tuning;
    std::string error;
    ASSERT_TRUE(ReadTuning("ukulele", tuning, error));
    // MIDI numbers, with C4 as 60, so G4 is 67. They stay in string order and are not sorted by
    // pitch: the first string sounds above the second.
    EXPECT_EQ(tuning.notes, (std::vector<int>{67, 60, 64, 69}));
}

// The text is a std::string because the megabyte row is built at run time; a plain pointer to it
// would dangle.
struct BadCase {
    std::string text;
    const char* says;  // a part of the message
};

// A text that names no preset is read as notes, so "drop e" is refused at its first word. Each
// note needs its octave, and three strings are too few, nine too many.
TEST(TuningTest, RefusesWhatIsNoTuning)
{
    const BadCase cases[] = {
        {"", "no tuning"},
        {"   ", "no tuning"},
        {"drop e", "\"drop\" is no note"},
        {"E2 A2 D3", "has 3 strings"},
        {"E2 A2 D3 G3 B3 E4 A4 D5 G5", "more than 8 strings"},
        {"E2 A2 D3 G3 B3 H4", "\"H4\" is no note"},
        {"E A D G B E", "\"E\" is no note"},
        {"E9 A2 D3 G3", "\"E9\" is no note"},
        {std::string(1 << 20, 'E'), "..."},  // a megabyte: quoted short
    };
    for (const BadCase& c : cases) {
        Tuning tuning;
        std::string error;
        // Only the first 30 characters are printed, or a failure on the megabyte row would flood
        // the log.
        EXPECT_FALSE(ReadTuning(c.text, tuning, error)) << c.text.substr(0, 30);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_LT(error.size(), 200u);
    }
}

TEST(TuningTest, ReadsACapoFromNoneToTwelve)
{
    for (const char* text : {"0", "5", "12"}) {
        // Starts outside the range, so that reading "0" shows the value was really written.
        int capo = -1;
        std::string error;
        EXPECT_TRUE(ReadCapo(text, capo, error)) << text;
        EXPECT_EQ(capo, std::stoi(text));
    }
    // "007" is refused though 7 is in range: leading zeros are not accepted.
    for (const char* text : {"", "13", "-1", "x", "007", "1.5"}) {
        // A valid capo that must survive the call: a refused text leaves the caller's value alone.
        int capo = 3;
        std::string error;
        EXPECT_FALSE(ReadCapo(text, capo, error)) << text;
        EXPECT_NE(error.find("0 to 12"), std::string::npos) << error;
        EXPECT_EQ(capo, 3);
    }
}

}  // namespace
