// The spoken form of a chord diagram: the chord's name in words, its tab as
// a tab box says it, and the notes that sound.
#include "chords/DiagramSpeech.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* label;
    const char* spoken;
};

const NameCase kNames[] = {
    {"A", "A major"},
    {"Am", "A minor"},
    {"C#7", "C sharp seven"},
    {"Bbm", "B flat minor"},
    {"Ab9", "A flat nine"},
    {"Cmaj7", "C major seven"},
    {"Amaj", "A major"},
    {"D/F#", "D major over F sharp"},
    {"Am7/G", "A minor seven over G"},
    {"Bm7(-9/-5)", "B minor seven flat nine flat five"},
    {"D7b9", "D seven flat nine"},
    {"F7+9", "F seven sharp nine"},
    {"B7#9", "B seven sharp nine"},
    {"Dm7-5", "D minor seven flat five"},
    {"Csus4/F", "C suspended four over F"},
    {"A6sus4", "A six suspended four"},
    {"Bdim", "B diminished"},
    {"Bo7", "B diminished seven"},
    {"Eb+", "E flat augmented"},
    {"C+/G#(add B)", "C augmented over G sharp add B"},
    {"Gsus2(add Eb)", "G suspended two add E flat"},
    {"A(no 3rd)", "A major no third"},
    {"C(add 9)", "C major add nine"},
    {"A5", "A five"},
    // A slash between degrees is no bass.
    {"G6/9", "G six nine"},
    {"Em6/9", "E minor six nine"},
    {"G6/9/A", "G six nine over A"},
    {"C11", "C eleven"},
    {"A13", "A thirteen"},
    // The alternative name is left out.
    {"A#7 (Bb7)", "A sharp seven"},
    {"Dbmaj (C#maj)", "D flat major"},
    // A name no reader knows is said as written.
    {"Hm", "Hm"},
    {"", ""},
};

class SpokenChordNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SpokenChordNameTest, SaysTheNameInWords)
{
    EXPECT_EQ(SpokenChordName(GetParam().label), std::string(GetParam().spoken));
}

INSTANTIATE_TEST_SUITE_P(Names, SpokenChordNameTest, ::testing::ValuesIn(kNames));

struct ChordCase {
    const char* label;
    const char* tab;
    const char* spoken;  // empty: the tab is not in the notation
};

const ChordCase kChords[] = {
    {"A", "x02220",
     "A major, x 0 2 2 2 0: low E muted, A open, D fret 2, G fret 2, B fret 2, high E open; notes A E A C# "
     "E"},
    {"C", "x32010",
     "C major, x 3 2 0 1 0: low E muted, A fret 3, D fret 2, G open, B fret 1, high E open; notes C E G C E"},
    // Spelled as the chord is named: flats in B flat minor.
    {"Bbm", "x13321",
     "B flat minor, x 1 3 3 2 1: low E muted, A fret 1, D fret 3, G fret 3, B fret 2, high E fret 1; "
     "notes Bb F Bb Db F"},
    {"D/F#", "2x0232",
     "D major over F sharp, 2 x 0 2 3 2: low E fret 2, A muted, D open, G fret 2, B fret 3, high E fret 2; "
     "notes F# D A D F#"},
    {"A", "x-12-14-14-14-12",
     "A major, x 12 14 14 14 12: low E muted, A fret 12, D fret 14, G fret 14, B fret 14, high E fret 12; "
     "notes A E A C# E"},
    // Nothing sounds: no notes to name.
    {"C", "xxxxxx", "C major, x x x x x x: low E muted, A muted, D muted, G muted, B muted, high E muted"},
    {"A", "", ""},
    {"A", "Error!", ""},
    {"A", "x0222", ""},
};

class SpokenChordTest : public ::testing::TestWithParam<ChordCase> {};

TEST_P(SpokenChordTest, SaysNameTabAndNotes)
{
    EXPECT_EQ(SpokenChord(GetParam().label, GetParam().tab), std::string(GetParam().spoken));
}

INSTANTIATE_TEST_SUITE_P(Chords, SpokenChordTest, ::testing::ValuesIn(kChords));

}  // namespace
