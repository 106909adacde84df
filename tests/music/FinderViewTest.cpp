// What the diagram window shows as a finder, without a window: the voicings
// it steps through, a shape typed in any tuning with a capo, and the words
// and sounds of each.

#include "chords/FinderView.h"

#include "chords/ChordName.h"
#include "chords/DiagramSpeech.h"
#include "chords/TabSpeech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const Tuning& Preset(const std::string& name)
{
    for (const Tuning& tuning : TuningPresets()) {
        if (tuning.name == name)
            return tuning;
    }
    ADD_FAILURE() << "no preset " << name;
    return TuningPresets().front();
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

int PitchClass(int note)
{
    return ((note % 12) + 12) % 12;
}

// In standard tuning without a capo, voicing 1 is the bundled tab as the main
// window shows it, and the finder's voicings follow without a second copy of it.
TEST(FinderViewTest, BundledTabLeadsInStandardTuning)
{
    const struct {
        const char* label;
        const char* tab;
        const char* notes;
    } cases[] = {
        {"C", "x32010", "C E G C E"},
        {"A#7 (Bb7)", "x13131", "Bb F Ab D F"},
        {"B", "x24442", "B F# B D# F#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ChordVoicings voicings = FindChordVoicings(c.label, c.tab, Preset("Standard"), 0);
        ASSERT_TRUE(voicings.bundledFirst);
        EXPECT_GT(voicings.Count(), 3);
        const FinderView first = ViewOfVoicing(voicings, 0, Handedness::Right);
        EXPECT_EQ(first.title, c.label);
        EXPECT_EQ(first.notes, c.notes);
        EXPECT_EQ(first.spoken, SpokenChord(c.label, c.tab));
        Frets bundled;
        std::string readError;
        ASSERT_TRUE(ReadFrets(c.tab, 6, bundled, readError));
        EXPECT_EQ(first.frets, bundled);
        EXPECT_TRUE(first.diagram.drawn);
        for (const Voicing& v : voicings.found)
            EXPECT_NE(FretsText(v.frets), c.tab);
        // Every other voicing sounds the chord's tones only.
        ChordToneSet chord;
        std::string error;
        ASSERT_TRUE(ChordNameReader::ReadPlainest(c.label, chord, error));
        for (int i = 1; i < voicings.Count(); ++i) {
            const FinderView view = ViewOfVoicing(voicings, i, Handedness::Right);
            ASSERT_EQ(view.strings.size(), 6u);
            for (int note : view.strings)
                EXPECT_TRUE(note == TabString::kMuted || chord.IsTone(PitchClass(note))) << i << " " << note;
            EXPECT_TRUE(view.diagram.drawn) << i;
            EXPECT_FALSE(view.spoken.empty()) << i;
        }
    }
}

// A bundled tab that cannot be drawn still comes first, in words; a label
// the reader does not know has that tab alone, and nothing in another tuning.
TEST(FinderViewTest, WhatTheFinderCannotReadSaysSo)
{
    const ChordVoicings error = FindChordVoicings("A", "Error!", Preset("Standard"), 0);
    EXPECT_GT(error.Count(), 1);
    const FinderView first = ViewOfVoicing(error, 0, Handedness::Right);
    EXPECT_FALSE(first.diagram.drawn);
    EXPECT_EQ(first.spoken, first.diagram.problem);
    EXPECT_TRUE(first.strings.empty());

    const ChordVoicings unknown = FindChordVoicings("Zz9", "x02220", Preset("Standard"), 0);
    EXPECT_EQ(unknown.Count(), 1);
    EXPECT_TRUE(ViewOfVoicing(unknown, 0, Handedness::Right).diagram.drawn);

    const ChordVoicings elsewhere = FindChordVoicings("Zz9", "x02220", Preset("DADGAD"), 2);
    EXPECT_EQ(elsewhere.Count(), 0);
    const FinderView none = ViewOfVoicing(elsewhere, 0, Handedness::Right);
    EXPECT_FALSE(none.diagram.drawn);
    EXPECT_FALSE(none.diagram.shapes.empty());
    EXPECT_NE(none.spoken.find("no chord name"), std::string::npos) << none.spoken;
    EXPECT_TRUE(none.strings.empty());
}

// In another tuning or with a capo the finder's voicings alone: each sounds
// the chord, as the capo shifts it, and a capo names the shape and the chord.
TEST(FinderViewTest, VoicingsFollowTuningAndCapo)
{
    const struct {
        const char* tuning;
        int capo;
        const char* label;
    } cases[] = {
        {"DADGAD", 2, "D"}, {"Drop D", 0, "D"}, {"Standard", 2, "D"}, {"Ukulele", 0, "C"}, {"Open G", 5, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tuning) + " " + std::to_string(c.capo));
        const Tuning& tuning = Preset(c.tuning);
        const ChordVoicings voicings = FindChordVoicings(c.label, "", tuning, c.capo);
        EXPECT_FALSE(voicings.bundledFirst);
        ASSERT_GT(voicings.Count(), 0);
        ChordToneSet chord;
        std::string error;
        ASSERT_TRUE(ChordNameReader::Read(c.label, chord, error));
        for (int i = 0; i < voicings.Count(); ++i) {
            const FinderView view = ViewOfVoicing(voicings, i, Handedness::Right);
            const Voicing& voicing = voicings.found[static_cast<std::size_t>(i)];
            EXPECT_EQ(view.frets, voicing.frets);
            ASSERT_EQ(view.strings.size(), tuning.notes.size());
            for (std::size_t s = 0; s < view.strings.size(); ++s) {
                const int fret = voicing.frets[s];
                EXPECT_EQ(view.strings[s],
                          fret == TabString::kMuted ? TabString::kMuted : tuning.notes[s] + c.capo + fret);
                EXPECT_TRUE(fret == TabString::kMuted || chord.IsTone(PitchClass(view.strings[s])));
            }
            if (c.capo > 0) {
                const std::vector<std::string> shapes = NamesOfShape(voicing.frets, tuning, 0);
                ASSERT_FALSE(shapes.empty()) << FretsText(voicing.frets);
                EXPECT_EQ(view.title,
                          shapes.front() + " shape, sounds " + (voicing.inversion ? voicing.name : c.label));
                EXPECT_NE(view.spoken.find("capo at fret " + std::to_string(c.capo)), std::string::npos);
            } else {
                EXPECT_EQ(view.title, voicing.inversion ? voicing.name : c.label);
            }
        }
    }
}

// A typed shape is drawn and named, best first; with a capo it names the
// shape and what sounds.
TEST(FinderViewTest, NamesATypedShape)
{
    const struct {
        const char* text;
        const char* tuning;
        int capo;
        const char* title;
        const char* notes;
    } cases[] = {
        {"x32010", "Standard", 0, "C", "C E G C E"},
        {"x-3-2-0-1-0", "Standard", 0, "C", "C E G C E"},
        {"022000", "Standard", 0, "Em", "E B E G B E"},
        {"xx0212", "Standard", 0, "D7", "D A C F#"},
        {"335553", "Standard", 0, "C/G", "G C G C E G"},
        {"x32010", "Standard", 2, "C shape, sounds D", "D F# A D F#"},
        {"0003", "Ukulele", 0, "C", "G C E C"},
        {"000000", "DADGAD", 0, "Dsus4", "D A D G A D"},
        {"x-12-14-14-14-12", "Standard", 0, "A", "A E A C# E"},
        {"x02210", "Standard", 0, "Am", "A E A C E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FinderView view = ViewOfShape(c.text, Preset(c.tuning), c.capo, Handedness::Right);
        EXPECT_TRUE(view.diagram.drawn);
        EXPECT_EQ(view.title, c.title);
        EXPECT_EQ(view.notes, c.notes);
        EXPECT_FALSE(view.names.empty());
        EXPECT_FALSE(view.tones.empty());
        Frets frets;
        std::string error;
        ASSERT_TRUE(ReadFrets(c.text, static_cast<int>(Preset(c.tuning).notes.size()), frets, error));
        EXPECT_NE(view.spoken.find(SpokenFrets(frets, Preset(c.tuning))), std::string::npos) << view.spoken;
        EXPECT_EQ(view.frets, frets);
    }
    // Several names, best first.
    const FinderView am7 = ViewOfShape("x02010", Preset("Standard"), 0, Handedness::Right);
    EXPECT_EQ(am7.title, "Am7");
    EXPECT_EQ(am7.names, "Names: " + Joined(NamesOfShape({-1, 0, 2, 0, 1, 0}, Preset("Standard"), 0)));
    EXPECT_EQ(am7.names.rfind("Names: Am7, C6/A", 0), 0u) << am7.names;
}

// Text that is no tab for the tuning says so plainly, in the picture and
// under it; it never draws strings nor plays.
TEST(FinderViewTest, TextThatIsNoTabIsExplained)
{
    const struct {
        std::string text;
        const char* tuning;
    } cases[] = {
        {"x3201", "Standard"},
        {"hello", "Standard"},
        {"x32010", "Ukulele"},
        {"x-3-2-0-1-25", "Standard"},
        {"Zoë Ångström", "Standard"},
        {std::string(1 << 20, '1'), "Standard"},
        {"00003", "Bass"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const Tuning& tuning = Preset(c.tuning);
        const FinderView view = ViewOfShape(c.text, tuning, 0, Handedness::Right);
        EXPECT_FALSE(view.diagram.drawn);
        EXPECT_FALSE(view.diagram.problem.empty());
        EXPECT_FALSE(view.diagram.shapes.empty());
        EXPECT_TRUE(
            std::all_of(view.diagram.shapes.begin(), view.diagram.shapes.end(),
                        [](const DiagramShape& s) { return std::holds_alternative<DiagramText>(s); }));
        EXPECT_EQ(view.names.rfind("Not a tab: " + std::to_string(tuning.notes.size()) + " symbols", 0), 0u)
            << view.names;
        EXPECT_LT(view.names.size(), 200u);
        EXPECT_TRUE(view.strings.empty());
        EXPECT_TRUE(view.frets.empty());
    }
}

// A shape no chord fits shows its notes and says so; one with no sounding
// string has nothing to play.
TEST(FinderViewTest, ShapeWithoutAName)
{
    const FinderView cluster = ViewOfShape("x3456x", Preset("Standard"), 0, Handedness::Right);
    EXPECT_TRUE(cluster.diagram.drawn);
    EXPECT_EQ(cluster.names, "No chord name fits these notes.");
    EXPECT_EQ(cluster.notes, "C F# C F");
    EXPECT_TRUE(cluster.tones.empty());
    EXPECT_EQ(cluster.strings.size(), 6u);

    const FinderView silent = ViewOfShape("xxxxxx", Preset("Standard"), 0, Handedness::Right);
    EXPECT_TRUE(silent.diagram.drawn);
    EXPECT_EQ(silent.names, "No string sounds.");
    EXPECT_TRUE(silent.strings.empty());
}

// The strings are named by their open notes, "low" and "high" where two share one.
TEST(FinderViewTest, SaysEachStringByItsNote)
{
    const struct {
        const char* tuning;
        Frets frets;
        const char* spoken;
    } cases[] = {
        {"DADGAD",
         {-1, 0, 0, 2, 3, 2},
         "x 0 0 2 3 2: low D muted, A open, D open, G fret 2, A fret 3, high D fret 2"},
        {"Ukulele", {0, 0, 0, 3}, "0 0 0 3: G open, C open, E open, A fret 3"},
        {"Half step down",
         {0, 2, 2, 1, 0, 0},
         "0 2 2 1 0 0: low Eb open, Ab fret 2, Db fret 2, Gb fret 1, Bb open, high Eb open"},
        {"Standard",
         {-1, 12, 14, 14, 13, 12},
         "x 12 14 14 13 12: low E muted, A fret 12, D fret 14, G fret 14, B fret 13, high E fret 12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenFrets(c.frets, Preset(c.tuning)), c.spoken) << c.tuning;
    // In standard tuning as a tab box says it.
    EXPECT_EQ(SpokenFrets({-1, 3, 2, 0, 1, 0}, Preset("Standard")), SpokenTab("x32010"));
}

TEST(FinderViewTest, PositionCountsFromOne)
{
    EXPECT_EQ(PositionText(1, 14), "2 of 14");
    EXPECT_EQ(PositionText(0, 1), "1 of 1");
    EXPECT_EQ(PositionText(0, 0), "no voicing");
}

}  // namespace
