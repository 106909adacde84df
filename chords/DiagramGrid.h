#pragma once

// Which hand frets: a left-handed player sees the strings mirrored, low E at
// the right.
enum class Handedness { Right, Left };

// Where a chord diagram's strings and fret rows lie in its unit square (x
// from the left, y from the top, both 0 to 1): what the diagram is drawn on,
// and what a point on it is read against. Top to bottom: the row of "×" and
// "○" marks above the nut, the window of fret rows, the note names.
struct DiagramGrid {
    static constexpr double kStringGap = 0.1;  // six strings fill the width between the margins
    static constexpr double kMarkY = 0.12;     // the middle of the marks
    static constexpr double kTop = 0.2;        // the nut, or the top of the first row shown
    static constexpr double kBottom = 0.8;     // the bottom of the last row shown

    int strings = 6;
    Handedness hand = Handedness::Right;
    int firstFret = 1;   // the fret of the top row
    int fretsShown = 4;  // the rows

    // The distance between neighbouring strings: fewer than six stand as far
    // apart as six do, more close up.
    double StringGap() const;
    // Where `string` (low string first) runs: mirrored for the left hand.
    double StringX(int string) const;
    double RowHeight() const;
    // The top of `fret`'s row, and its middle.
    double FretTop(int fret) const;
    double FretCentreY(int fret) const;
    // The top of the band above the nut that the marks stand in: as far
    // above their middle as the nut is below it.
    static constexpr double MarksTop() { return 2 * kMarkY - kTop; }
};
