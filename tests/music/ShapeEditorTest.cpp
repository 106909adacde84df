// Playing on a chord diagram: dots set, moved and cleared, strings made open
// or muted above the nut, the keyboard's cursor, and what a screen reader is
// told of each change, on guitars and other fretted instruments.
#include "chords/ShapeEditor.h"

#include "chords/TabString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr int x = TabString::kMuted;

Tuning TuningOf(const char* text)
{
    Tuning tuning;
    std::string error;
    EXPECT_TRUE(ReadTuning(text, tuning, error)) << text << ": " << error;
    return tuning;
}

ShapeEditor EditorOf(const char* tuning, const Frets& shape, int capo = 0)
{
    ShapeEditor editor(TuningOf(tuning), capo);
    EXPECT_TRUE(editor.SetShape(shape)) << FretsText(shape);
    return editor;
}

enum class Action { SetOrClear, CycleOpenMuted };
constexpr Action kSet = Action::SetOrClear;
constexpr Action kCycle = Action::CycleOpenMuted;

// An editor holding `tab`, read for the tuning's strings.
ShapeEditor EditorOfTab(const char* tuning, const char* tab, int capo = 0)
{
    const Tuning read = TuningOf(tuning);
    Frets frets;
    std::string error;
    EXPECT_TRUE(ReadFrets(tab, static_cast<int>(read.notes.size()), frets, error)) << tab << ": " << error;
    return EditorOf(tuning, frets, capo);
}

struct EditCase {
    const char* tuning;
    int capo;
    const char* start;
    Action action;
    int string;
    int fret;  // SetOrClear only
    const char* tab;
    const char* spoken;
};

// Each change as a teacher would make it on the diagram, and what is said
// of it: the string, what it now does, and the chord the shape now makes.
TEST(ShapeEditorTest, EachChangeIsMadeAndSaid)
{
    const EditCase cases[] = {
        // A dot set on an open string, and cleared again: E minor to E and back.
        {"standard", 0, "022000", kSet, 3, 1, "022100", "G string fret 1; now E major"},
        {"standard", 0, "022100", kSet, 3, 1, "022000", "G string open; now E minor"},
        // On a muted string: C with G in the bass.
        {"standard", 0, "x32010", kSet, 0, 3, "332010", "low E string fret 3; now C major over G"},
        // One dot a string: another fret on it moves the dot there.
        {"standard", 0, "xx0232", kSet, 5, 3, "xx0233", "high E string fret 3; now D suspended four"},
        {"standard", 0, "x32010", kSet, 4, 1, "x32000", "B string open; now C major seven"},
        // Above the nut: open to muted, muted to open, fretted to open.
        {"standard", 0, "x02220", kCycle, 1, 0, "xx2220", "A string muted; now A major over E"},
        {"standard", 0, "xx0232", kCycle, 0, 0, "0x0232", "low E string open; now D add nine over E"},
        {"standard", 0, "x32010", kCycle, 1, 0, "x02010", "A string open; now A minor seven"},
        // Nothing left that names a chord.
        {"standard", 0, "xxxxx0", kCycle, 5, 0, "xxxxxx", "high E string muted; now no chord"},
        // A capo: the frets count from it, the chord is the one that sounds.
        {"standard", 2, "x32010", kSet, 4, 1, "x32000", "B string open; now D major seven"},
        // High on the neck: the tab is written with dashes.
        {"standard", 0, "x02210", kSet, 1, 12, "x-12-2-2-1-0", "A string fret 12; now A minor over E"},
        // Other tunings name their own strings.
        {"DADGAD", 0, "000000", kSet, 3, 2, "000200", "G string fret 2; now D five"},
        {"open g", 0, "000000", kSet, 0, 5, "500000", "low D string fret 5; now G major"},
        {"ukulele", 0, "0003", kSet, 3, 3, "0000", "A string open; now C six"},
        {"ukulele", 0, "0000", kSet, 0, 2, "2000", "G string fret 2; now A minor"},
        {"7-string", 0, "x022000", kCycle, 0, 0, "0022000", "low B string open; now E minor over B"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.spoken);
        ShapeEditor editor = EditorOfTab(c.tuning, c.start, c.capo);
        const bool changed =
            c.action == kSet ? editor.SetOrClear(c.string, c.fret) : editor.CycleOpenMuted(c.string);
        EXPECT_TRUE(changed);
        EXPECT_EQ(editor.TabText(), c.tab);
        EXPECT_EQ(editor.SpokenChange(c.string), c.spoken);
    }
}

// The best name comes first among the shape's names, which are the ones the
// namer gives for its tuning and capo.
TEST(ShapeEditorTest, NamesAreTheShapesBestFirst)
{
    ShapeEditor editor = EditorOf("standard", {x, 3, 2, 0, 0, 0});
    ASSERT_FALSE(editor.Names().empty());
    EXPECT_EQ(editor.Names().front(), "Cmaj7");
    EXPECT_EQ(editor.SpokenChord(), "C major seven");
    ASSERT_TRUE(editor.SetOrClear(4, 1));
    EXPECT_EQ(editor.Names().front(), "C");
    ShapeEditor capoed = EditorOf("standard", {x, 3, 2, 0, 1, 0}, 2);
    EXPECT_EQ(capoed.Names().front(), "D");
}

// What cannot be done changes nothing: no such string, no such fret, a
// shape of the wrong size or with a fret off the neck.
TEST(ShapeEditorTest, WhatCannotBeDoneChangesNothing)
{
    ShapeEditor editor = EditorOf("standard", {x, 3, 2, 0, 1, 0});
    struct Case {
        int string;
        int fret;
    };
    const Case frets[] = {{-1, 2},           {6, 2}, {0, 0}, {0, -1}, {0, TabString::kHighestFret + 1},
                          {INT_MIN, INT_MAX}};
    for (const Case& c : frets) {
        EXPECT_FALSE(editor.SetOrClear(c.string, c.fret)) << c.string << " " << c.fret;
    }
    for (const int string : {-1, 6, INT_MAX}) {
        EXPECT_FALSE(editor.CycleOpenMuted(string)) << string;
        EXPECT_EQ(editor.SpokenChange(string), "");
    }
    const Frets shapes[] = {
        {x, 3, 2, 0, 1}, {x, 3, 2, 0, 1, 0, 0}, {x, 3, 2, 0, 1, 25}, {-2, 3, 2, 0, 1, 0}, {}};
    for (const Frets& shape : shapes) {
        EXPECT_FALSE(editor.SetShape(shape)) << FretsText(shape);
    }
    EXPECT_EQ(editor.TabText(), "x32010");
    // The highest fret itself is on the neck.
    EXPECT_TRUE(editor.SetOrClear(0, TabString::kHighestFret));
    EXPECT_EQ(editor.TabText(), "24-3-2-0-1-0");
}

struct StringNamesCase {
    const char* tuning;
    std::vector<std::string> names;
};

// A string is named by its note; where strings share a letter, the lowest
// is "low", the highest "high", one between them "middle".
TEST(ShapeEditorTest, StringsAreNamedAsPlayersNameThem)
{
    const StringNamesCase cases[] = {
        {"standard", {"low E", "A", "D", "G", "B", "high E"}},
        {"DADGAD", {"low D", "low A", "middle D", "G", "high A", "high D"}},
        {"open g", {"low D", "low G", "middle D", "high G", "B", "high D"}},
        {"half step down", {"low Eb", "Ab", "Db", "Gb", "Bb", "high Eb"}},
        {"7-string", {"low B", "low E", "A", "D", "G", "high B", "high E"}},
        {"bass", {"E", "A", "D", "G"}},
        // Re-entrant: the first string is the ukulele's high G, the only G.
        {"ukulele", {"G", "C", "E", "A"}},
        // Names go by pitch, not by order: the re-entrant G4 is the high one.
        {"G4 C4 E4 G3", {"high G", "C", "E", "low G"}},
    };
    for (const StringNamesCase& c : cases) {
        SCOPED_TRACE(c.tuning);
        const ShapeEditor editor(TuningOf(c.tuning));
        ASSERT_EQ(editor.Strings(), static_cast<int>(c.names.size()));
        for (int s = 0; s < editor.Strings(); ++s) {
            EXPECT_EQ(editor.StringName(s), c.names[static_cast<std::size_t>(s)]) << s;
        }
        EXPECT_EQ(editor.StringName(editor.Strings()), "");
        EXPECT_EQ(editor.StringName(-1), "");
    }
}

struct CursorCase {
    int strings;
    int rows;
    ShapeEditor::Cursor expected;
};

// The cursor moves over the strings and over the rows the diagram shows
// (above the nut, then frets 5 to 8 here) and stops at their edges.
TEST(ShapeEditorTest, TheCursorMovesOverWhatIsShownAndStopsAtTheEdges)
{
    const CursorCase moves[] = {
        {0, 0, {0, 0}},
        {0, 1, {0, 5}},
        {0, 1, {0, 6}},
        {2, 0, {2, 6}},
        {0, -1, {2, 5}},
        {0, -1, {2, 0}},
        {0, -1, {2, 0}},
        {-5, 0, {0, 0}},
        {0, 4, {0, 8}},
        {0, 1, {0, 8}},
        {5, 0, {5, 8}},
        {1, 0, {5, 8}},
        {-1, -2, {4, 6}},
        {INT_MAX, INT_MAX, {5, 8}},
        {INT_MIN, INT_MIN, {0, 0}},
    };
    ShapeEditor editor(TuningOf("standard"));
    editor.SetShownFrets(5, 8);
    for (const CursorCase& move : moves) {
        editor.MoveCursor(move.strings, move.rows);
        EXPECT_EQ(editor.GetCursor(), move.expected) << move.strings << " " << move.rows;
    }
}

// Put on a place outside what is shown, the cursor goes to the nearest that
// is; a window that moves takes the cursor with it.
TEST(ShapeEditorTest, TheCursorStaysOnWhatIsShown)
{
    struct Case {
        int string;
        int fret;
        ShapeEditor::Cursor expected;
    };
    const Case places[] = {
        {3, 0, {3, 0}}, {3, 6, {3, 6}}, {3, 2, {3, 5}}, {3, 12, {3, 8}}, {9, 7, {5, 7}}, {-3, -3, {0, 0}},
    };
    ShapeEditor editor(TuningOf("standard"));
    editor.SetShownFrets(5, 8);
    for (const Case& c : places) {
        editor.MoveCursorTo(c.string, c.fret);
        EXPECT_EQ(editor.GetCursor(), c.expected) << c.string << " " << c.fret;
    }
    editor.MoveCursorTo(2, 8);
    editor.SetShownFrets(1, 4);
    EXPECT_EQ(editor.GetCursor(), (ShapeEditor::Cursor{2, 4}));
    EXPECT_EQ(editor.FirstShownFret(), 1);
    EXPECT_EQ(editor.LastShownFret(), 4);
    // A window given backwards, or off the neck, is made one that can be shown.
    editor.SetShownFrets(7, 3);
    EXPECT_EQ(editor.FirstShownFret(), 7);
    EXPECT_EQ(editor.LastShownFret(), 7);
    editor.SetShownFrets(-4, 99);
    EXPECT_EQ(editor.FirstShownFret(), 1);
    EXPECT_EQ(editor.LastShownFret(), TabString::kHighestFret);
}

// Space at the cursor does what a click there does, and the cursor's place
// is said with what the string does there.
TEST(ShapeEditorTest, SpaceActsAtTheCursorWhichIsSaid)
{
    struct Step {
        int string;
        int fret;
        const char* before;  // what the cursor says there
        const char* tab;     // after Space
        const char* after;
    };
    const Step steps[] = {
        {3, 1, "G string fret 1, not pressed", "022100", "G string fret 1, pressed"},
        {3, 1, "G string fret 1, pressed", "022000", "G string fret 1, not pressed"},
        {0, 0, "low E string above the nut, open", "x22000", "low E string above the nut, muted"},
        {0, 0, "low E string above the nut, muted", "022000", "low E string above the nut, open"},
        {1, 0, "A string above the nut, fretted at 2", "002000", "A string above the nut, open"},
        {5, 3, "high E string fret 3, not pressed", "002003", "high E string fret 3, pressed"},
    };
    ShapeEditor editor = EditorOf("standard", {0, 2, 2, 0, 0, 0});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.before);
        editor.MoveCursorTo(step.string, step.fret);
        EXPECT_EQ(editor.SpokenCursor(), step.before);
        EXPECT_TRUE(editor.PressAtCursor());
        EXPECT_EQ(editor.TabText(), step.tab);
        EXPECT_EQ(editor.SpokenCursor(), step.after);
    }
}

// A new editor holds every string open, the cursor above the low string's
// nut, frets 1 to 4 shown; 8 strings are no different from 6.
TEST(ShapeEditorTest, StartsWithEveryStringOpen)
{
    const ShapeEditor editor(TuningOf("B0 E1 A1 D2 G2 C3 F3 Bb3"));
    EXPECT_EQ(editor.Strings(), 8);
    EXPECT_EQ(editor.TabText(), "00000000");
    EXPECT_EQ(editor.GetCursor(), (ShapeEditor::Cursor{0, 0}));
    EXPECT_EQ(editor.FirstShownFret(), 1);
    EXPECT_EQ(editor.LastShownFret(), 4);
    // B0 and Bb3 share no letter: the low string is plain "B".
    EXPECT_EQ(editor.SpokenCursor(), "B string above the nut, open");
}

// The tab is one the tools read back as the same shape, on any instrument,
// side by side below fret 10 and dashed from there.
TEST(ShapeEditorTest, TheTabReadsBackAsTheShape)
{
    struct Case {
        const char* tuning;
        Frets shape;
        const char* tab;
    };
    const Case cases[] = {
        {"standard", {x, 3, 2, 0, 1, 0}, "x32010"},
        {"standard", {x, 12, 14, 14, 13, 12}, "x-12-14-14-13-12"},
        {"ukulele", {0, 0, 0, 3}, "0003"},
        {"bass", {x, 10, x, 9}, "x-10-x-9"},
        {"B0 E1 A1 D2 G2 C3 F3 Bb3", {x, x, 24, 9, 0, 0, x, 1}, "x-x-24-9-0-0-x-1"},
    };
    for (const Case& c : cases) {
        ShapeEditor editor = EditorOf(c.tuning, c.shape);
        EXPECT_EQ(editor.TabText(), c.tab);
        Frets read;
        std::string error;
        ASSERT_TRUE(ReadFrets(editor.TabText(), editor.Strings(), read, error)) << c.tab << ": " << error;
        EXPECT_EQ(read, c.shape) << c.tab;
    }
}

}  // namespace
