// The chart as SVG: its pages stacked top to bottom in one drawing.
#include "ChordChart.h"
#include "SvgWriter.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr char kInk[] = "#222";
constexpr char kFaint[] = "#888";
constexpr char kFont[] = "DejaVu Sans, Arial, Helvetica, sans-serif";

const char* AnchorName(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::Start:
        return "start";
    case TextAnchor::End:
        return "end";
    case TextAnchor::Middle:
        // Middle leaves the switch for the return below, which gives the function a result on
        // every path. Without a default label, a compiler can warn when an anchor is added and not
        // handled.
        break;
    }
    return "middle";
}

void WriteText(SvgWriter& svg, const ChartText& text)
{
    // Attributes that would only repeat SVG's defaults are left out: start anchor, normal weight
    // and, for text that isn't faint, black fill.
    SvgAttributes attributes = {
        {"x", SvgNumber(text.x)}, {"y", SvgNumber(text.y)}, {"font-size", SvgNumber(text.size)}};
    if (text.bold)
        attributes.push_back({"font-weight", "bold"});
    if (text.anchor != TextAnchor::Start)
        attributes.push_back({"text-anchor", AnchorName(text.anchor)});
    if (text.faint)
        attributes.push_back({"fill", kFaint});
    svg.Text("text", attributes, text.text);
}

// One shape of a diagram, its unit square placed at `left`, `top` and
// `size` millimetres wide. The shapes are placed here rather than through a
// scaling transform: renderers hint a font of size 0.07 to nothing.
class ShapeWriter {
public:
    // Keeps a reference to the writer, which must outlive it. std::visit picks the operator by the
    // shape's kind, so a kind without one doesn't compile.
    ShapeWriter(SvgWriter& svg, double left, double top, double size)
        : m_svg(svg), m_left(left), m_top(top), m_size(size)
    {}

    void operator()(const DiagramLine& line) const
    {
        // No stroke colour is given here: the line inherits the ink and the round caps from the
        // group WriteCell opens.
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
        // Each branch switches off what the circle would otherwise inherit. The group's stroke
        // would make a filled dot larger by half a line width, and SVG's default black fill would
        // turn a ring into a dot.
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
        // SVG wants a width and a height where the bar has two corners. With only "rx" given, the
        // vertical radius follows it.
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
        // The stroke is turned off because the group's ink would outline the letters and thicken
        // them. A size of 0.07 in a 24 mm square is written as 1.68.
        SvgAttributes attributes = {{"x", X(text.at.x)},
                                    {"y", Y(text.at.y)},
                                    {"font-size", Length(text.size)},
                                    {"text-anchor", AnchorName(text.anchor)},
                                    {"stroke", "none"},
                                    {"fill", text.light ? "#fff" : kInk}};
        m_svg.Text("text", attributes, text.text);
    }

private:
    // Positions are scaled and shifted, lengths only scaled. With `left` 15.5 and `size` 24, an x
    // of 0.25 is written as 21.5.
    std::string X(double x) const { return SvgNumber(m_left + x * m_size); }
    std::string Y(double y) const { return SvgNumber(m_top + y * m_size); }
    std::string Length(double length) const { return SvgNumber(length * m_size); }

    SvgWriter& m_svg;
    double m_left;
    double m_top;
    double m_size;
};

void WriteCell(SvgWriter& svg, const ChartCell& cell)
{
    svg.Open("g", {});
    WriteText(svg, cell.label);
    if (cell.caption)
        WriteText(svg, *cell.caption);
    // The inner group gives its stroke to the diagram's shapes only. The label and caption are
    // written before it opens, as inside it their letters would be outlined. The two Close calls
    // below end this group and then the cell's.
    svg.Open("g", {{"stroke", kInk}, {"stroke-linecap", "round"}});
    const ShapeWriter writer(svg, cell.left, cell.top, cell.size);
    for (const DiagramShape& shape : cell.diagram.shapes)
        std::visit(writer, shape);
    svg.Close();
    svg.Close();
}

}  // namespace

void WriteSvgChart(const ChartLayout& layout, std::ostream& out)
{
    const Paper& paper = layout.paper;
    const std::string width = SvgNumber(paper.width);
    // The drawing is as tall as its pages together. Size and view box use the same numbers, so one
    // unit is one millimetre: two A4 pages give 210mm by 594mm and a view box of "0 0 210 594".
    const std::string height = SvgNumber(paper.height * static_cast<double>(layout.pages.size()));
    SvgWriter svg(out);
    svg.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                     {"width", width + "mm"},
                     {"height", height + "mm"},
                     {"viewBox", "0 0 " + width + " " + height},
                     {"font-family", kFont}});
    svg.Text("title", {}, "Fretlore chord chart");
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        const ChartPage& page = layout.pages[i];
        // Moves the page down past those before it, so its contents keep the page's own
        // coordinates: the third A4 page starts at 2 * 297 = 594. The sheet is drawn first,
        // because SVG paints in document order and its white fill would cover the page.
        svg.Open("g",
                 {{"transform", "translate(0 " + SvgNumber(static_cast<double>(i) * paper.height) + ")"}});
        // The sheet's edge, where a viewer shows the pages one under another.
        svg.Empty("rect", {{"width", width},
                           {"height", SvgNumber(paper.height)},
                           {"fill", "#fff"},
                           {"stroke", "#ccc"},
                           {"stroke-width", "0.3"}});
        for (const ChartText& text : page.texts)
            WriteText(svg, text);
        for (const ChartCell& cell : page.cells)
            WriteCell(svg, cell);
        svg.Close();
    }
    // Closes the root element, matching the first Open. Each Open in this function and in
    // WriteCell has its own Close, and one missing would nest the next page inside the last.
    svg.Close();
}
