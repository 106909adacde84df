#include "ChordChart.h"

#include "SvgWriter.h"

#include "chords/ChordDiagram.h"
#include "chords/FingeringFileCheck.h"
#include "ini/IniDocument.h"

#include <algorithm>
#include <ostream>
#include <set>

namespace {

// The page and its grid, in millimetres.
constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;
constexpr double kMargin = 12;
constexpr double kGridTop = 30;
constexpr int kColumns = 6;
constexpr int kRows = 8;
constexpr double kCellWidth = (kPageWidth - 2 * kMargin) / kColumns;
constexpr double kCellHeight = (kPageHeight - kGridTop - kMargin) / kRows;
constexpr double kLabelSize = 3.8;
constexpr double kKeySize = 2.4;
constexpr double kDiagramSize = 24;
constexpr double kKeyBaseline = 6.6;
constexpr double kDiagramTop = 6.6;  // below the cell's top: room for the label and the key
constexpr char kInk[] = "#222";
constexpr char kFaint[] = "#888";
constexpr char kFont[] = "DejaVu Sans, Arial, Helvetica, sans-serif";

// A list's chords cut into pages of one grid each.
struct Page {
    const ChartSection* section;
    std::size_t first;
    std::size_t count;
    bool continued;
};

std::vector<Page> Paginate(const std::vector<ChartSection>& sections)
{
    constexpr std::size_t perPage = kColumns * kRows;
    std::vector<Page> pages;
    for (const ChartSection& section : sections) {
        std::size_t first = 0;
        do {
            const std::size_t count = std::min(perPage, section.chords.size() - first);
            pages.push_back({&section, first, count, first > 0});
            first += count;
        } while (first < section.chords.size());
    }
    return pages;
}

const char* AnchorName(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::Start:
        return "start";
    case TextAnchor::End:
        return "end";
    case TextAnchor::Middle:
        break;
    }
    return "middle";
}

// One shape of a diagram, its unit square placed at `left`, `top` and
// `size` millimetres wide. The shapes are placed here rather than through a
// scaling transform: renderers hint a font of size 0.07 to nothing.
class ShapeWriter {
public:
    ShapeWriter(SvgWriter& svg, double left, double top, double size)
        : m_svg(svg), m_left(left), m_top(top), m_size(size)
    {}

    void operator()(const DiagramLine& line) const
    {
        m_svg.Empty("line", {{"x1", X(line.from.x)},
                             {"y1", Y(line.from.y)},
                             {"x2", X(line.to.x)},
                             {"y2", Y(line.to.y)},
                             {"stroke-width", Length(line.width)}});
    }
    void operator()(const DiagramCircle& circle) const
    {
        SvgAttributes attributes = {
            {"cx", X(circle.centre.x)}, {"cy", Y(circle.centre.y)}, {"r", Length(circle.radius)}};
        if (circle.filled) {
            attributes.push_back({"fill", kInk});
            attributes.push_back({"stroke", "none"});
        } else {
            attributes.push_back({"fill", "none"});
            attributes.push_back({"stroke-width", Length(circle.strokeWidth)});
        }
        m_svg.Empty("circle", attributes);
    }
    void operator()(const DiagramBar& bar) const
    {
        m_svg.Empty("rect", {{"x", X(bar.topLeft.x)},
                             {"y", Y(bar.topLeft.y)},
                             {"width", Length(bar.bottomRight.x - bar.topLeft.x)},
                             {"height", Length(bar.bottomRight.y - bar.topLeft.y)},
                             {"rx", Length(bar.cornerRadius)},
                             {"fill", kInk},
                             {"stroke", "none"}});
    }
    void operator()(const DiagramText& text) const
    {
        SvgAttributes attributes = {{"x", X(text.at.x)},
                                    {"y", Y(text.at.y)},
                                    {"font-size", Length(text.size)},
                                    {"text-anchor", AnchorName(text.anchor)},
                                    {"stroke", "none"},
                                    {"fill", text.light ? "#fff" : kInk}};
        m_svg.Text("text", attributes, text.text);
    }

private:
    std::string X(double x) const { return SvgNumber(m_left + x * m_size); }
    std::string Y(double y) const { return SvgNumber(m_top + y * m_size); }
    std::string Length(double length) const { return SvgNumber(length * m_size); }

    SvgWriter& m_svg;
    double m_left;
    double m_top;
    double m_size;
};

void WriteChord(SvgWriter& svg, const ChartChord& chord, double left, double top)
{
    const double centre = left + kCellWidth / 2;
    svg.Open("g", {});
    svg.Text("text",
             {{"x", SvgNumber(centre)},
              {"y", SvgNumber(top + kLabelSize)},
              {"font-size", SvgNumber(kLabelSize)},
              {"font-weight", "bold"},
              {"text-anchor", "middle"}},
             chord.label);
    // The entry name tells equal labels apart, for the file's authors.
    if (chord.key != chord.label) {
        svg.Text("text",
                 {{"x", SvgNumber(centre)},
                  {"y", SvgNumber(top + kKeyBaseline)},
                  {"font-size", SvgNumber(kKeySize)},
                  {"text-anchor", "middle"},
                  {"fill", kFaint}},
                 chord.key);
    }
    const ChordDiagram diagram = MakeChordDiagram(chord.label, chord.tab, Handedness::Right);
    svg.Open("g", {{"stroke", kInk}, {"stroke-linecap", "round"}});
    const ShapeWriter writer(svg, centre - kDiagramSize / 2, top + kDiagramTop, kDiagramSize);
    for (const DiagramShape& shape : diagram.shapes)
        std::visit(writer, shape);
    svg.Close();
    svg.Close();
}

void WritePage(SvgWriter& svg, const Page& page, std::size_t number)
{
    const double top = static_cast<double>(number) * kPageHeight;
    svg.Open("g", {{"transform", "translate(0 " + SvgNumber(top) + ")"}});
    svg.Empty("rect", {{"width", SvgNumber(kPageWidth)},
                       {"height", SvgNumber(kPageHeight)},
                       {"fill", "#fff"},
                       {"stroke", "#ccc"},
                       {"stroke-width", "0.3"}});
    const ChartSection& section = *page.section;
    const std::string heading = std::string(1, section.letter) + (page.continued ? " (continued)" : "");
    svg.Text("text",
             {{"x", SvgNumber(kMargin)},
              {"y", SvgNumber(kMargin + 8)},
              {"font-size", "11"},
              {"font-weight", "bold"}},
             heading);
    svg.Text("text",
             {{"x", SvgNumber(kPageWidth - kMargin)},
              {"y", SvgNumber(kMargin + 8)},
              {"font-size", "3.5"},
              {"text-anchor", "end"},
              {"fill", kFaint}},
             "[" + section.sectionName + "] " + std::to_string(section.chords.size()) + " chords");
    for (std::size_t i = 0; i < page.count; ++i) {
        const double left = kMargin + static_cast<double>(i % kColumns) * kCellWidth;
        const double cellTop = kGridTop + static_cast<double>(i / kColumns) * kCellHeight;
        WriteChord(svg, section.chords[page.first + i], left, cellTop);
    }
    svg.Close();
}

}  // namespace

std::vector<ChartSection> CollectChart(CIniDocument& ini, const ChordCatalogue& catalogue)
{
    std::vector<ChartSection> sections;
    for (const ChordList& list : catalogue.Lists()) {
        const int section = ini.FindSection(list.letterSection);
        if (section == -1)
            continue;
        ChartSection chart{list.letter, list.letterSection, {}};
        std::set<std::string> seen;
        for (const ChordItem& item : list.items) {
            if (ini.FindEntry(section, item.key) != -1 && seen.insert(item.key).second)
                chart.chords.push_back(
                    {JudgingLabel(list, item), item.key, ini.GetEntry(list.letterSection, item.key)});
        }
        if (!chart.chords.empty())
            sections.push_back(std::move(chart));
    }
    return sections;
}

std::size_t WriteChart(const std::vector<ChartSection>& sections, std::ostream& out)
{
    const std::vector<Page> pages = Paginate(sections);
    const std::string height =
        SvgNumber(kPageHeight * static_cast<double>(std::max<std::size_t>(pages.size(), 1)));
    SvgWriter svg(out);
    svg.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                     {"width", SvgNumber(kPageWidth) + "mm"},
                     {"height", height + "mm"},
                     {"viewBox", "0 0 " + SvgNumber(kPageWidth) + " " + height},
                     {"font-family", kFont}});
    svg.Text("title", {}, "Fretlore chord chart");
    if (pages.empty()) {
        // A chart of nothing is still a page, saying so.
        svg.Text("text", {{"x", SvgNumber(kMargin)}, {"y", SvgNumber(kMargin + 8)}, {"font-size", "5"}},
                 "No chord of the seven lists in this file");
    }
    std::size_t diagrams = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        WritePage(svg, pages[i], i);
        diagrams += pages[i].count;
    }
    svg.Close();
    return diagrams;
}
