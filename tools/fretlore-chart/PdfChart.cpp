// The chart as PDF: one page a page of the layout, the diagrams' shapes drawn
// as paths, the texts in Helvetica.
#include "ChordChart.h"
#include "PdfWriter.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr char kInk[] = "0.133";    // the SVG's #222
constexpr char kFaint[] = "0.533";  // #888
// A quarter circle as one cubic Bézier: its control points this far along
// the tangents, as a share of the radius.
constexpr double kArc = 0.5523;

std::string N(double value)
{
    return PdfNumber(value);
}

std::string Point(double x, double y)
{
    return N(x) + " " + N(y);
}

// Appends the drawing operators of a page to one content stream, in
// millimetres from the page's top left corner (the content's matrix flips y).
class PageContent {
public:
    // The matrix scales millimetres to points and maps y = 0 to the paper's height and y = height
    // to 0, since PDF counts y upwards from the foot. It has to precede the drawing operators;
    // after it, line widths and font sizes are in millimetres too.
    explicit PageContent(const Paper& paper)
    {
        m_ops = "1 J 1 j\n";  // round caps and joins, as the SVG's strokes
        m_ops += N(kPointsPerMillimetre) + " 0 0 " + N(-kPointsPerMillimetre) + " 0 " +
                 N(paper.height * kPointsPerMillimetre) + " cm\n";
    }

    // `text` with its baseline point at x, y.
    void Text(double x, double y, double size, const std::string& text, TextAnchor anchor, bool bold,
              const char* grey)
    {
        const PdfFont font = bold ? PdfFont::HelveticaBold : PdfFont::Helvetica;
        // PDF text has no anchor, so the start is worked out from the measured width. "C7" in bold
        // is 1.278 em wide, which at size 3.8 makes about 4.86 mm, so a centred label starts about
        // 2.43 mm left of x.
        const double width = PdfTextWidth(font, text) * size;
        if (anchor == TextAnchor::Middle)
            x -= width / 2;
        else if (anchor == TextAnchor::End)
            x -= width;
        // The text matrix flips y back, so the letters stand upright.
        m_ops += std::string(grey) + " g BT /" + (bold ? "F2 " : "F1 ") + N(size) + " Tf 1 0 0 -1 " +
                 Point(x, y) + " Tm " + PdfString(text) + " Tj ET\n";
    }
    void Text(const ChartText& text)
    {
        Text(text.x, text.y, text.size, text.text, text.anchor, text.bold, text.faint ? kFaint : kInk);
    }

    // Strokes with the current stroke grey, which PageOperators sets for each cell, but brings its
    // own width.
    void Line(double x1, double y1, double x2, double y2, double width)
    {
        m_ops += N(width) + " w " + Point(x1, y1) + " m " + Point(x2, y2) + " l S\n";
    }

    // Appends only the path, four quarter arcs from the rightmost point round and closed. The
    // caller must add the painting operator, "f" to fill or "S" to stroke.
    void Circle(double cx, double cy, double r)
    {
        const double k = r * kArc;
        m_ops += Point(cx + r, cy) + " m ";
        m_ops += Point(cx + r, cy + k) + " " + Point(cx + k, cy + r) + " " + Point(cx, cy + r) + " c ";
        m_ops += Point(cx - k, cy + r) + " " + Point(cx - r, cy + k) + " " + Point(cx - r, cy) + " c ";
        m_ops += Point(cx - r, cy - k) + " " + Point(cx - k, cy - r) + " " + Point(cx, cy - r) + " c ";
        m_ops += Point(cx + k, cy - r) + " " + Point(cx + r, cy - k) + " " + Point(cx + r, cy) + " c h ";
    }

    void RoundedBox(double x0, double y0, double x1, double y1, double r)
    {
        // A radius above half the shorter side would make the corners overlap: a box 10 by 2 with
        // radius 3 gets radius 1. As with Circle, this is only a path and the caller paints it.
        r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
        const double k = r * kArc;
        m_ops += Point(x0 + r, y0) + " m " + Point(x1 - r, y0) + " l ";
        m_ops += Point(x1 - r + k, y0) + " " + Point(x1, y0 + r - k) + " " + Point(x1, y0 + r) + " c ";
        m_ops += Point(x1, y1 - r) + " l ";
        m_ops += Point(x1, y1 - r + k) + " " + Point(x1 - r + k, y1) + " " + Point(x1 - r, y1) + " c ";
        m_ops += Point(x0 + r, y1) + " l ";
        m_ops += Point(x0 + r - k, y1) + " " + Point(x0, y1 - r + k) + " " + Point(x0, y1 - r) + " c ";
        m_ops += Point(x0, y0 + r) + " l ";
        m_ops += Point(x0, y0 + r - k) + " " + Point(x0 + r - k, y0) + " " + Point(x0 + r, y0) + " c h ";
    }

    void Append(const std::string& ops) { m_ops += ops; }
    const std::string& Operators() const { return m_ops; }

private:
    std::string m_ops;
};

// One shape of a diagram, its unit square placed at `left`, `top` and `size`
// millimetres wide, as the SVG places it.
class ShapePainter {
public:
    ShapePainter(PageContent& page, double left, double top, double size)
        : m_page(page), m_left(left), m_top(top), m_size(size)
    {}

    void operator()(const DiagramLine& line) const
    {
        m_page.Line(X(line.from.x), Y(line.from.y), X(line.to.x), Y(line.to.y), L(line.width));
    }
    void operator()(const DiagramCircle& circle) const
    {
        if (circle.filled) {
            m_page.Circle(X(circle.centre.x), Y(circle.centre.y), L(circle.radius));
            m_page.Append("f\n");
        } else {
            // The width goes before the path, because PDF allows no graphics state operator
            // between building a path and painting it.
            m_page.Append(N(L(circle.strokeWidth)) + " w ");
            m_page.Circle(X(circle.centre.x), Y(circle.centre.y), L(circle.radius));
            m_page.Append("S\n");
        }
    }
    void operator()(const DiagramBar& bar) const
    {
        m_page.RoundedBox(X(bar.topLeft.x), Y(bar.topLeft.y), X(bar.bottomRight.x), Y(bar.bottomRight.y),
                          L(bar.cornerRadius));
        m_page.Append("f\n");
    }
    void operator()(const DiagramText& text) const
    {
        // Light text is white, grey level 1, for lettering on a dark shape.
        m_page.Text(X(text.at.x), Y(text.at.y), L(text.size), text.text, text.anchor, false,
                    text.light ? "1" : kInk);
        m_page.Append(std::string(kInk) + " g\n");  // the dots' fill again
    }

private:
    // Positions are scaled and shifted, lengths only scaled. In the first A4 cell the square
    // starts at 15.5 mm, so an x of 0.5 lands at 15.5 + 12 = 27.5, the cell's centre.
    double X(double x) const { return m_left + x * m_size; }
    double Y(double y) const { return m_top + y * m_size; }
    double L(double length) const { return length * m_size; }

    PageContent& m_page;
    double m_left;
    double m_top;
    double m_size;
};

std::string PageOperators(const ChartPage& page, const Paper& paper)
{
    PageContent content(paper);
    for (const ChartText& text : page.texts)
        content.Text(text);
    for (const ChartCell& cell : page.cells) {
        content.Text(cell.label);
        if (cell.caption)
            content.Text(*cell.caption);
        // Set after the cell's texts, as a faint caption leaves its lighter grey as the fill. "G"
        // is the stroke's grey and "g" the fill's.
        content.Append(std::string(kInk) + " G " + kInk + " g\n");
        const ShapePainter painter(content, cell.left, cell.top, cell.size);
        for (const DiagramShape& shape : cell.diagram.shapes)
            std::visit(painter, shape);
    }
    return content.Operators();
}

}  // namespace

void WritePdfChart(const ChartLayout& layout, std::ostream& out)
{
    PdfWriter pdf;
    // Numbers are reserved first so that objects can refer to each other in whatever order they
    // are written. These five get 1 to 5; the first page then gets 6 and its content 7.
    const int catalog = pdf.Reserve();
    const int pages = pdf.Reserve();
    const int regular = pdf.Reserve();
    const int bold = pdf.Reserve();
    const int info = pdf.Reserve();
    pdf.Object(catalog, "<< /Type /Catalog /Pages " + PdfReference(pages) + " >>");
    // The encoding named here must stay the one PdfString writes and PdfTextWidth measures, or
    // accented letters would show wrongly and centred text would shift.
    for (const auto& [number, font] :
         {std::pair{regular, PdfFont::Helvetica}, {bold, PdfFont::HelveticaBold}})
        pdf.Object(number, std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + PdfFontName(font) +
                               " /Encoding /WinAnsiEncoding >>");
    pdf.Object(info, "<< /Title " + PdfString("Fretlore chord chart") + " /Creator " +
                         PdfString("fretlore-chart") + " >>");

    // The media box is in points, outside the content's matrix, so the paper is converted here as
    // well: A4 is about 595.28 by 841.89.
    const std::string mediaBox = "[0 0 " + N(layout.paper.width * kPointsPerMillimetre) + " " +
                                 N(layout.paper.height * kPointsPerMillimetre) + "]";
    const std::string resources =
        "<< /Font << /F1 " + PdfReference(regular) + " /F2 " + PdfReference(bold) + " >> >>";
    std::string kids;
    for (const ChartPage& page : layout.pages) {
        const int pageObject = pdf.Reserve();
        const int content = pdf.Reserve();
        pdf.Object(pageObject, "<< /Type /Page /Parent " + PdfReference(pages) + " /MediaBox " + mediaBox +
                                   " /Resources " + resources + " /Contents " + PdfReference(content) +
                                   " >>");
        pdf.Stream(content, PageOperators(page, layout.paper));
        kids += (kids.empty() ? "" : " ") + PdfReference(pageObject);
    }
    // The page tree comes after the loop because it lists the pages' numbers, such as "6 0 R 8 0
    // R". It still has to be written before Finish, which throws on a reserved number left
    // unwritten.
    pdf.Object(pages,
               "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(layout.pages.size()) + " >>");
    pdf.Finish(catalog, info, out);
}
