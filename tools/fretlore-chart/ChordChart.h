#pragma once

#include "chords/ChordCatalogue.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

class CIniDocument;

// One chord of the chart: a chord key of a list and the tab the file gives it.
struct ChartChord {
    std::string label;  // the chord its tab is a fingering of
    std::string key;    // the entry name, shown where it differs from the label
    std::string tab;    // as the file gives it, possibly empty
};

// One list's chords, each key once, in list order.
struct ChartSection {
    char letter = 0;
    std::string sectionName;  // "AChords"
    std::vector<ChartChord> chords;
};

// The chords of every list of `catalogue` that `ini` has an entry for, with
// their tabs as the program looks them up; a list with none is left out.
std::vector<ChartSection> CollectChart(CIniDocument& ini,
                                       const ChordCatalogue& catalogue = ChordCatalogue::Get());

// Writes `sections` as one SVG of A4 pages stacked top to bottom, each list
// beginning a page of its own under its letter, its chords' diagrams in rows.
// Returns the number of diagrams drawn.
std::size_t WriteChart(const std::vector<ChartSection>& sections, std::ostream& out);
