/*
 * Turns the chord lists of an ini document into pages of placed texts and diagrams. CollectChart
 * gathers the entries found for a catalogue's lists; VoiceChart can stand between it and the
 * layout, swapping each chord for a run of voicings that carry their own pictures. LayOutChart
 * deals the chords out over a grid of slots, and the ChartLayout it returns is what a chart writer
 * draws. WriteChart is the short path from sections to SVG.
 */
#include "ChordChart.h"

#include "chords/ChordName.h"
#include "chords/FingeringFileCheck.h"
#include "chords/Voicing.h"
#include "ini/IniDocument.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The page and its grid, in millimetres. The cells share out the page: as
// many columns and rows as keep a cell at least this large.
constexpr double kMargin = 12;
constexpr double kGridTop = 30;
constexpr double kLeastCellWidth = 30;
constexpr double kLeastCellHeight = 31;
constexpr double kLabelSize = 3.8;
constexpr double kKeySize = 2.4;
constexpr double kDiagramSize = 24;
constexpr double kKeyBaseline = 6.6;
// The caption's baseline and the diagram's top coincide, so the entry name sits right on the
// square. A diagram ends 6.6 + 24 = 30.6 mm below its cell's top, just inside the least cell
// height of 31.
constexpr double kDiagramTop = 6.6;  // below the cell's top: room for the label and the key
constexpr double kHeadingBaseline = kMargin + 8;
constexpr double kNoteBaseline = kMargin + 13;
constexpr double kPageNumberBelow = 6;  // the page number's baseline above the paper's foot
constexpr double kSmallSize = 3.5;

struct Grid {
    int columns;
    int rows;
    double cellWidth;
    double cellHeight;
};

// Rounds the number of cells down, then stretches them to fill the space. A4 leaves 186 by 255 mm:
// 186 / 30 gives 6 columns of 31 mm and 255 / 31 gives 8 rows of 31.875 mm, 48 cells in all. At
// least one each way keeps small paper from causing a division by zero.
Grid GridFor(const Paper& paper)
{
    const double width = paper.width - 2 * kMargin;
    const double height = paper.height - kGridTop - kMargin;
    const int columns = std::max(1, static_cast<int>(std::floor(width / kLeastCellWidth)));
    const int rows = std::max(1, static_cast<int>(std::floor(height / kLeastCellHeight)));
    return {columns, rows, width / columns, height / rows};
}

// The cells from `first` that stay together on a row: a chord's voicings.
std::size_t GroupSize(const std::vector<ChartChord>& chords, std::size_t first)
{
    std::size_t end = first + 1;
    while (end < chords.size() && !chords[end].startsGroup)
        ++end;
    return end - first;
}

ChartCell MakeCell(const ChartChord& chord, double left, double top, const Grid& grid)
{
    const double centre = left + grid.cellWidth / 2;
    ChartCell cell;
    cell.label = {centre, top + kLabelSize, kLabelSize, chord.label, TextAnchor::Middle, true, false};
    // The entry name tells equal labels apart, for the file's authors.
    if (chord.key != chord.label)
        cell.caption =
            ChartText{centre, top + kKeyBaseline, kKeySize, chord.key, TextAnchor::Middle, false, true};
    // A voicing brings its own picture; a chord straight from CollectChart has none and gets it
    // from its tab here.
    cell.diagram =
        chord.diagram ? *chord.diagram : MakeChordDiagram(chord.label, chord.tab, Handedness::Right);
    cell.left = centre - kDiagramSize / 2;
    cell.top = top + kDiagramTop;
    cell.size = kDiagramSize;
    return cell;
}

// A diagram in words, for a chord the finder has no voicing of.
ChordDiagram WordsDiagram(const std::vector<std::string>& lines)
{
    ChordDiagram diagram;
    constexpr double size = 0.07;
    // Centres the block of lines on the square's middle: two lines, 0.105 apart, centre at 0.4475
    // and 0.5525. The 0.36 of the size added below leads from a line's centre to its baseline. The
    // count becomes a double before the subtraction, as an unsigned 0 - 1 would wrap.
    double y = 0.5 - size * 1.5 * (static_cast<double>(lines.size()) - 1) / 2;
    for (const std::string& line : lines) {
        diagram.shapes.push_back(DiagramText{{0.5, y + size * 0.36}, line, TextAnchor::Middle, size});
        y += size * 1.5;
    }
    return diagram;
}

}  // namespace

std::vector<ChartSection> CollectChart(CIniDocument& ini, const ChordCatalogue& catalogue)
{
    std::vector<ChartSection> sections;
    for (const ChordList& list : catalogue.Lists()) {
        const int section = ini.FindSection(list.letterSection);
        if (section == -1)
            continue;
        ChartSection chart{list.letter, list.letterSection, {}, 0};
        std::set<std::string> seen;
        for (const ChordItem& item : list.items) {
            // A key the list repeats is taken at its first place, with that item's label.
            if (ini.FindEntry(section, item.key) != -1 && seen.insert(item.key).second)
                chart.chords.push_back({JudgingLabel(list, item),
                                        item.key,
                                        ini.GetEntry(list.letterSection, item.key),
                                        {},
                                        true});
        }
        if (!chart.chords.empty())
            sections.push_back(std::move(chart));
    }
    return sections;
}

std::vector<ChartSection> VoiceChart(const std::vector<ChartSection>& sections, const Tuning& tuning,
                                     int capo, int voicings)
{
    std::vector<ChartSection> voiced;
    for (const ChartSection& section : sections) {
        // The number of chords is kept as `entries`, because `out.chords` will count voicings
        // while the page heading still tells the list's size.
        ChartSection out{section.letter, section.sectionName, {}, section.chords.size()};
        for (const ChartChord& chord : section.chords) {
            ChordToneSet tones;
            std::string error;
            std::vector<Voicing> found;
            // A label that can't be read leaves `found` empty and so gets the same words as a
            // chord without voicings.
            if (ChordNameReader::Read(chord.label, tones, error)) {
                VoicingSearch search;
                search.capo = capo;
                search.catalogueTab = chord.tab;
                found = FindVoicings(tones, tuning, search);
            }
            if (found.empty()) {
                out.chords.push_back({chord.label, chord.key, chord.tab,
                                      WordsDiagram({"No voicing", "in this tuning"}), true});
                continue;
            }
            // Cutting the tail keeps the leading voicings. A `voicings` of 0 leaves the chord
            // without a cell, and a negative one turns into a huge size that cuts nothing.
            if (found.size() > static_cast<std::size_t>(voicings))
                found.resize(static_cast<std::size_t>(voicings));
            for (std::size_t i = 0; i < found.size(); ++i) {
                const Voicing& v = found[i];
                // The frets take the place of the entry name, so MakeCell prints them as the
                // caption. The first voicing alone starts a group, which lets LayOutChart keep the
                // run together.
                out.chords.push_back({v.name, FretsText(v.frets), FretsText(v.frets),
                                      MakeVoicingDiagram(tones, v, tuning, capo, Handedness::Right), i == 0});
            }
        }
        voiced.push_back(std::move(out));
    }
    return voiced;
}

ChartLayout LayOutChart(const std::vector<ChartSection>& sections, const Paper& paper,
                        const std::string& note)
{
    const Grid grid = GridFor(paper);
    const std::size_t perPage = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    const std::size_t columns = static_cast<std::size_t>(grid.columns);
    ChartLayout layout;
    layout.paper = paper;
    for (const ChartSection& section : sections) {
        bool continued = false;
        std::size_t slot = perPage;  // a new page first
        for (std::size_t i = 0; i < section.chords.size(); ++i) {
            if (section.chords[i].startsGroup) {
                // A run that fits on a row begins one rather than break across two.
                const std::size_t group = GroupSize(section.chords, i);
                // With 6 columns, a group of 3 at slot 4 needs 4 + 3 = 7 places, so the slot moves
                // on by 2 to 6, the next row. This comes before the page check because from slot
                // 46 of 48 the same step gives 48, which opens a new page. A group wider than a
                // row just flows on.
                if (group <= columns && slot % columns + group > columns)
                    slot += columns - slot % columns;
            }
            if (slot >= perPage) {
                ChartPage page;
                const std::string heading =
                    std::string(1, section.letter) + (continued ? " (continued)" : "");
                page.texts.push_back(
                    {kMargin, kHeadingBaseline, 11, heading, TextAnchor::Start, true, false});
                const std::size_t entries = section.entries != 0 ? section.entries : section.chords.size();
                page.texts.push_back({paper.width - kMargin, kHeadingBaseline, kSmallSize,
                                      "[" + section.sectionName + "] " + std::to_string(entries) + " chords",
                                      TextAnchor::End, false, true});
                if (!note.empty())
                    page.texts.push_back({paper.width - kMargin, kNoteBaseline, kSmallSize, note,
                                          TextAnchor::End, false, true});
                layout.pages.push_back(std::move(page));
                continued = true;
                slot = 0;
            }
            const double left = kMargin + static_cast<double>(slot % columns) * grid.cellWidth;
            const double top = kGridTop + static_cast<double>(slot / columns) * grid.cellHeight;
            layout.pages.back().cells.push_back(MakeCell(section.chords[i], left, top, grid));
            ++slot;
        }
    }
    if (layout.pages.empty()) {
        // A chart of nothing is still a page, saying so.
        ChartPage page;
        page.texts.push_back({kMargin, kHeadingBaseline, 5, "No chord of the seven lists in this file",
                              TextAnchor::Start, false, false});
        layout.pages.push_back(std::move(page));
    }
    // The total is known only once the pages are laid out, so the numbers are added in a second
    // pass.
    const std::string count = std::to_string(layout.pages.size());
    for (std::size_t i = 0; i < layout.pages.size(); ++i)
        layout.pages[i].texts.push_back({paper.width / 2, paper.height - kPageNumberBelow, kSmallSize,
                                         "Page " + std::to_string(i + 1) + " of " + count, TextAnchor::Middle,
                                         false, true});
    return layout;
}

std::size_t WriteChart(const std::vector<ChartSection>& sections, std::ostream& out)
{
    const ChartLayout layout = LayOutChart(sections);
    WriteSvgChart(layout, out);
    // Cells are counted, those holding only words included, so an empty chart returns 0 although
    // it has a page.
    std::size_t diagrams = 0;
    for (const ChartPage& page : layout.pages)
        diagrams += page.cells.size();
    return diagrams;
}
