#pragma once

#include "chords/Tuning.h"
#include "chords/Voicing.h"

#include <string>
#include <vector>

// A shape being played on a chord diagram, string by string: one fret a
// string (TabString::kMuted, 0 for open, or a fret counted from the capo),
// a cursor that the keyboard moves over the strings and the frets the
// diagram shows, and what a screen reader says of each change, e.g.
// "D string fret 2; now E minor".
//
// The cursor's fret 0 stands above the nut, where a string is made open or
// muted; below it lie the frets the diagram shows, FirstShownFret() to
// LastShownFret().
class ShapeEditor {
public:
    struct Cursor {
        int string = 0;  // low string first
        int fret = 0;    // 0: above the nut

        bool operator==(const Cursor&) const = default;
    };

    // Every string open, the cursor above the nut over the low string,
    // frets 1 to 4 shown.
    explicit ShapeEditor(Tuning tuning, int capo = 0);

    const Tuning& GetTuning() const { return m_tuning; }
    int Capo() const { return m_capo; }
    int Strings() const { return static_cast<int>(m_shape.size()); }
    const Frets& Shape() const { return m_shape; }
    // Takes `shape` when it has a fret for every string, each muted, open or
    // up to TabString::kHighestFret; false, and nothing changes, otherwise.
    bool SetShape(const Frets& shape);

    // The frets the diagram shows (`first` at least 1, `last` at least
    // `first`, both clamped to the highest fret); the cursor stays on them.
    void SetShownFrets(int first, int last);
    int FirstShownFret() const { return m_firstShown; }
    int LastShownFret() const { return m_lastShown; }

    const Cursor& GetCursor() const { return m_cursor; }
    // Moves the cursor by whole strings and by rows (above the nut, then the
    // shown frets in order), stopping at the edges.
    void MoveCursor(int strings, int rows);
    // Puts the cursor on `string` at `fret` (0: above the nut), the nearest
    // string and row there are when either lies outside.
    void MoveCursorTo(int string, int fret);

    // Sets a dot on `string` at `fret` (1 or more), where another dot on the
    // string moves from, or clears the dot that is there, which leaves the
    // string open. False, with nothing changed, for no such string or fret.
    bool SetOrClear(int string, int fret);
    // Above the nut: an open string becomes muted, a muted or fretted one
    // open. False for no such string.
    bool CycleOpenMuted(int string);
    // Space at the cursor: CycleOpenMuted above the nut, else SetOrClear.
    bool PressAtCursor();

    // The names that fit the shape, best first (NamesOfShape).
    std::vector<std::string> Names() const;
    // The shape in the tab notation: "x32010", or "x-12-14-14-13-12" once a
    // fret is 10 or more.
    std::string TabText() const;

    // How a reader names a string: its note, with "low", "middle" or "high"
    // where other strings share its letter ("low E", "A", "high E").
    std::string StringName(int string) const;
    // What a string does: "D string fret 2", "A string open", "A string muted".
    std::string SpokenString(int string) const;
    // The best name in words, or "no chord" when none fits.
    std::string SpokenChord() const;
    // What is said after a change to `string`: "D string fret 2; now E minor".
    std::string SpokenChange(int string) const;
    // Where the cursor is: "D string fret 3, pressed", "G string fret 1, not
    // pressed", "A string above the nut, muted" (or "open", or "fretted at 2").
    std::string SpokenCursor() const;

private:
    bool HasString(int string) const { return string >= 0 && string < Strings(); }
    // The cursor's rows: 0 (above the nut), then the shown frets.
    int RowOf(int fret) const;
    int FretOfRow(int row) const;
    int Rows() const { return 1 + m_lastShown - m_firstShown + 1; }

    Tuning m_tuning;
    int m_capo = 0;
    Frets m_shape;
    int m_firstShown = 1;
    int m_lastShown = 4;
    Cursor m_cursor;
};
