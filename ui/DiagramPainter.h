#pragma once

// Draws a chord diagram's shapes with our framework's device context.

#include "chords/ChordDiagram.h"
#include "framework/DC.h"

// Where the diagram's unit square lands in `box`: the largest square that
// fits, centred.
RECT DiagramSquare(const RECT& box);

// Paints `diagram` into `box` of `dc`: the box in the window colour, then each
// shape, in order, scaled from the unit square onto DiagramSquare(box), in the
// window-text colour (a `light` text in the window colour, as it stands on a
// dot). The colours come from the running style.
void PaintChordDiagram(CDC& dc, const RECT& box, const ChordDiagram& diagram);
