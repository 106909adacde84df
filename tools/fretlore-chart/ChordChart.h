#pragma once

#include "chords/ChordCatalogue.h"
#include "chords/ChordDiagram.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class CIniDocument;
struct Tuning;

// One chord of the chart: a chord key of a list and the tab the file gives it,
// or one voicing the finder gives the chord.
struct ChartChord {
    std::string label;  // the chord its tab is a fingering of
    std::string key;    // the entry name, shown where it differs from the label
    std::string tab;    // as the file gives it, possibly empty
    // The picture, when it is not the tab's in standard tuning (a voicing).
    std::optional<ChordDiagram> diagram;
    // The first of a run of cells that stays on one row where it fits (a
    // chord's voicings).
    bool startsGroup = true;
};

// One list's chords, each key once, in list order.
struct ChartSection {
    char letter = 0;
    std::string sectionName;  // "AChords"
    std::vector<ChartChord> chords;
    std::size_t entries = 0;  // the list's chord entries, 0 for chords.size()
};

// The chords of every list of `catalogue` that `ini` has an entry for, with
// their tabs as the program looks them up; a list with none is left out.
std::vector<ChartSection> CollectChart(CIniDocument& ini,
                                       const ChordCatalogue& catalogue = ChordCatalogue::Get());

// Each chord of `sections` replaced by its first `voicings` voicings in
// `tuning` with `capo`, best first (the file's tab leading where it is one),
// each labelled with its name ("C/G") over its tab; a chord without any keeps
// one cell saying so.
std::vector<ChartSection> VoiceChart(const std::vector<ChartSection>& sections, const Tuning& tuning,
                                     int capo, int voicings);

// A sheet of paper, in millimetres.
struct Paper {
    const char* name;
    double width;
    double height;
};
inline constexpr Paper kA4{"A4", 210, 297};
inline constexpr Paper kLetter{"Letter", 215.9, 279.4};

// A line of text on a page, in millimetres from the page's top left corner;
// the point is on the baseline.
struct ChartText {
    double x = 0;
    double y = 0;
    double size = 0;   // the font's em height
    std::string text;  // UTF-8
    TextAnchor anchor = TextAnchor::Start;
    bool bold = false;
    bool faint = false;
};

// One cell: its label, the entry name or tab under it, and the diagram whose
// unit square stands at `left`, `top`, `size` millimetres wide.
struct ChartCell {
    ChartText label;
    std::optional<ChartText> caption;
    ChordDiagram diagram;
    double left = 0;
    double top = 0;
    double size = 0;
};

struct ChartPage {
    std::vector<ChartText> texts;  // heading, notes, page number
    std::vector<ChartCell> cells;
};

// The whole chart laid out on pages of `paper`: what both the SVG and the PDF
// writer draw.
struct ChartLayout {
    Paper paper = kA4;
    std::vector<ChartPage> pages;
};

// Each list begins a page of its own under its letter, its chords' diagrams in
// rows, going on over further pages as it needs; every page is numbered.
// `note` is a line under the list's name on each page (the tuning), or empty.
ChartLayout LayOutChart(const std::vector<ChartSection>& sections, const Paper& paper = kA4,
                        const std::string& note = {});

// Writes `layout` as one SVG of its pages stacked top to bottom.
void WriteSvgChart(const ChartLayout& layout, std::ostream& out);
// Writes `layout` as a PDF, one page a page, in the standard Helvetica fonts.
void WritePdfChart(const ChartLayout& layout, std::ostream& out);

// Lays out `sections` on A4 and writes them as SVG. Returns the number of
// diagrams drawn.
std::size_t WriteChart(const std::vector<ChartSection>& sections, std::ostream& out);
