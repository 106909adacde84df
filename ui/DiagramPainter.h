#pragma once

// Draws a chord diagram's shapes with our framework's device context, and
// reads a point on the drawing back as the string and fret it stands for.

#include "chords/ChordDiagram.h"
#include "framework/DC.h"

#include <optional>

// Where the diagram's unit square lands in `box`: the largest square that
// fits, centred.
RECT DiagramSquare(const RECT& box);

// Paints `diagram` into `box` of `dc`: the box in the window colour, then each
// shape, in order, scaled from the unit square onto DiagramSquare(box), in the
// window-text colour (a `light` text in the window colour, as it stands on a
// dot). The colours come from the running style.
void PaintChordDiagram(CDC& dc, const RECT& box, const ChordDiagram& diagram);

// A place on a diagram that a click or the keyboard's cursor means: a string
// (low string first) at a fret, or with fret 0 above the nut, where the
// string's "×" or "○" stands.
struct DiagramSpot {
    int string = 0;
    int fret = 0;

    bool operator==(const DiagramSpot&) const = default;
};

// The spot under `point` of a diagram drawn into `box` on `grid` (the
// diagram's own): the string nearest it, up to half the gap between two
// strings away, in the fret row it falls in or in the band of marks above the
// nut. Nothing for a point elsewhere: beside the strings, under the grid (the
// note names), outside the box.
std::optional<DiagramSpot> DiagramSpotAt(const RECT& box, const DiagramGrid& grid, POINT point);

// The pixels `spot` takes in `box`: a string's width of its row, or of the
// band above the nut; where a cursor on it is drawn. Empty for a string or
// fret the grid does not show.
RECT DiagramSpotBox(const RECT& box, const DiagramGrid& grid, DiagramSpot spot);
