#pragma once

#include "chords/ChordToneSet.h"
#include "chords/DiagramGrid.h"
#include "chords/TabString.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct Tuning;
struct Voicing;

// A point of the diagram's unit square: x from the left, y from the top, both 0 to 1.
struct DiagramPoint {
    double x = 0;
    double y = 0;
};

// A straight stroke: a string, a fret, the nut, or half of a muted string's "×".
struct DiagramLine {
    DiagramPoint from;
    DiagramPoint to;
    double width = 0;
};

// A dot on a fretted string (filled), or the "○" over an open one (hollow).
struct DiagramCircle {
    DiagramPoint centre;
    double radius = 0;
    bool filled = true;
    double strokeWidth = 0;  // the outline of a hollow circle
};

// A filled bar with round ends: a barre.
struct DiagramBar {
    DiagramPoint topLeft;
    DiagramPoint bottomRight;
    double cornerRadius = 0;
};

// Where a text stands against its point: the point is on the baseline, at
// the start, the middle or the end of the text.
enum class TextAnchor { Start, Middle, End };

// A line of text. `light` text stands on a dot or a barre, so it wants the
// background colour.
struct DiagramText {
    DiagramPoint at;
    std::string text;  // UTF-8
    TextAnchor anchor = TextAnchor::Middle;
    double size = 0;  // the font's em height
    bool light = false;
};

using DiagramShape = std::variant<DiagramLine, DiagramCircle, DiagramBar, DiagramText>;

// A chord diagram: what to draw, in painting order, and the facts a window or
// chart shows beside it.
struct ChordDiagram {
    bool drawn = false;   // false when the tab cannot be drawn: `shapes` then says why in words
    std::string problem;  // why not, in words, when not drawn
    std::string label;    // the chord's name as given
    TabString tab;        // as read, when drawn
    int firstFret = 1;    // the fret of the window's top row
    int fretsShown = 0;   // the rows of the window
    bool nut = false;     // the window begins at the nut
    std::array<std::string, TabString::kStrings> notes;  // low E first, spelled as the chord; "" when muted
    std::vector<ChordTone> tones;      // the chord's tones the tab sounds (all, when not drawn), by interval
    std::vector<ChordTone> notPlayed;  // the chord's tones the tab leaves out ("third B" of G as 355xxx)
    std::vector<DiagramShape> shapes;
    DiagramGrid grid;  // where the strings and rows were drawn, when drawn
};

// The diagram of `tab` (in the tab notation) as a fingering of the chord named
// `label`. A label that cannot be read still gives the picture, with plain
// note names and no tones.
ChordDiagram MakeChordDiagram(std::string_view label, std::string_view tab, Handedness hand);

// The diagram of a voicing of `chord` on any fretted instrument (4 to 8
// strings), with the voicing's own fingers and its notes spelled as the
// chord, frets counted from the capo. `tab` and `notes`, which hold six
// strings, are left as they start (all muted, no names); the window, the
// tones and the shapes are filled.
ChordDiagram MakeVoicingDiagram(const ChordToneSet& chord, const Voicing& voicing, const Tuning& tuning,
                                int capo, Handedness hand);
