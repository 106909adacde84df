/*
 * Draws a chord diagram, whose shapes are given in a unit square, into a box of pixels, and turns
 * a point in that box back into a string and fret. Painting, hit testing and the cursor's box each
 * map through DiagramSquare, so they agree on where a string lies as long as they get the same box
 * and grid. Shapes are painted in list order, later ones over earlier ones. Nothing is kept
 * between calls.
 */
#include "ui/DiagramPainter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// The unit square mapped onto a square of pixels.
class SquareMapping {
public:
    // The width alone gives the scale for both axes, so the rectangle must be square, as
    // DiagramSquare returns it.
    explicit SquareMapping(const RECT& square)
        : m_left(square.left), m_top(square.top), m_side(square.right - square.left)
    {}

    int X(double x) const { return m_left + Round(x); }
    int Y(double y) const { return m_top + Round(y); }
    POINT Point(DiagramPoint p) const { return {X(p.x), Y(p.y)}; }
    int Length(double length) const { return Round(length); }
    // A stroke never thinner than a pixel, so a small window still shows it.
    int Stroke(double width) const { return std::max(1, Round(width)); }
    // The other way: where the middle of a pixel lies in the unit square.
    DiagramPoint Unit(POINT p) const { return {(p.x - m_left + 0.5) / m_side, (p.y - m_top + 0.5) / m_side}; }
    // To be asked before Unit, which divides by the side.
    bool Empty() const { return m_side <= 0; }

private:
    // Each position is rounded from its own unit value, so errors do not add up along the strings
    // or frets: with a side of 200, 0.333 lands on pixel 67.
    int Round(double unit) const { return static_cast<int>(std::lround(unit * m_side)); }

    int m_left;
    int m_top;
    int m_side;
};

// Read from the system at each construction, so every painting follows the colours then in force.
struct Colours {
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF paper = GetSysColor(COLOR_WINDOW);
};

UINT Alignment(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::Start:
        return TA_LEFT | TA_BASELINE;
    case TextAnchor::End:
        return TA_RIGHT | TA_BASELINE;
    case TextAnchor::Middle:
        break;
    }
    return TA_CENTER | TA_BASELINE;
}

void Paint(CDC& dc, const SquareMapping& map, const Colours& colours, const DiagramLine& line)
{
    const CPen pen(PS_SOLID, map.Stroke(line.width), colours.ink);
    const CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(map.X(line.from.x), map.Y(line.from.y));
    dc.LineTo(map.X(line.to.x), map.Y(line.to.y));
    // The old pen goes back before `pen` leaves scope, so the device context is not left holding
    // it.
    dc.SelectObject(old);
}

void Paint(CDC& dc, const SquareMapping& map, const Colours& colours, const DiagramCircle& circle)
{
    const CPen pen = circle.filled ? CPen(PS_NULL, 0, colours.ink)
                                   : CPen(PS_SOLID, map.Stroke(circle.strokeWidth), colours.ink);
    const CBrush brush = circle.filled ? CBrush(colours.ink) : CBrush();
    const CPen* oldPen = dc.SelectObject(&pen);
    const CBrush* oldBrush = dc.SelectObject(&brush);
    const POINT centre = map.Point(circle.centre);
    const int radius = map.Length(circle.radius);
    // The radius is rounded once and used on all four sides, which keeps the circle round: centre
    // 50 and radius 6 span 44 to 56.
    dc.Ellipse(RECT{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void Paint(CDC& dc, const SquareMapping& map, const Colours& colours, const DiagramBar& bar)
{
    const CPen pen(PS_NULL, 0, colours.ink);
    const CBrush brush(colours.ink);
    const CPen* oldPen = dc.SelectObject(&pen);
    const CBrush* oldBrush = dc.SelectObject(&brush);
    const POINT topLeft = map.Point(bar.topLeft);
    const POINT bottomRight = map.Point(bar.bottomRight);
    // RoundRect takes the full width and height of the corner's ellipse, hence twice the radius.
    const int corner = 2 * map.Length(bar.cornerRadius);
    dc.RoundRect(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, POINT{corner, corner});
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void Paint(CDC& dc, const SquareMapping& map, const Colours& colours, const DiagramText& text)
{
    // GDI takes a font height of 0 as its default size, so a tiny text is held at 1 pixel instead.
    const CFont font(std::max(1, map.Length(text.size)), FW_NORMAL);
    const CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(text.light ? colours.paper : colours.ink);
    dc.SetTextAlign(Alignment(text.anchor));
    dc.TextOut(map.X(text.at.x), map.Y(text.at.y), text.text);
    dc.SelectObject(old);
}

}  // namespace

RECT DiagramSquare(const RECT& box)
{
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // A box turned inside out gives side 0, not a negative one. A box 300 by 200 gives side 200,
    // set in 50 pixels from the left.
    const int side = std::max(0, std::min(width, height));
    const int left = box.left + (width - side) / 2;
    const int top = box.top + (height - side) / 2;
    return RECT{left, top, left + side, top + side};
}

void PaintChordDiagram(CDC& dc, const RECT& box, const ChordDiagram& diagram)
{
    const Colours colours;
    // The whole box is filled, not just the square, so the margins beside it are cleared too.
    dc.FillSolidRect(box, colours.paper);
    const SquareMapping map(DiagramSquare(box));
    for (const DiagramShape& shape : diagram.shapes) {
        std::visit([&](const auto& s) { Paint(dc, map, colours, s); }, shape);
    }
}

std::optional<DiagramSpot> DiagramSpotAt(const RECT& box, const DiagramGrid& grid, POINT point)
{
    const SquareMapping map(DiagramSquare(box));
    if (map.Empty() || grid.strings < 1 || grid.fretsShown < 1) {
        return std::nullopt;
    }
    const DiagramPoint at = map.Unit(point);
    if (at.x < 0 || at.x > 1 || at.y < DiagramGrid::MarksTop() || at.y > DiagramGrid::kBottom) {
        return std::nullopt;
    }
    // The nearest string, ties to the lower; none further than half a gap.
    int string = 0;
    for (int s = 1; s < grid.strings; ++s) {
        if (std::abs(at.x - grid.StringX(s)) < std::abs(at.x - grid.StringX(string))) {
            string = s;
        }
    }
    if (std::abs(at.x - grid.StringX(string)) > grid.StringGap() / 2) {
        return std::nullopt;
    }
    // Fret 0 means above the nut, even when the first fret shown is higher up the neck.
    if (at.y < DiagramGrid::kTop) {
        return DiagramSpot{string, 0};
    }
    // A point right on the bottom edge can divide out to one row too many. With five frets shown
    // from fret 3, a quotient of 5 is held to row 4, which is fret 7.
    const int row =
        std::min(grid.fretsShown - 1, static_cast<int>((at.y - DiagramGrid::kTop) / grid.RowHeight()));
    return DiagramSpot{string, grid.firstFret + row};
}

RECT DiagramSpotBox(const RECT& box, const DiagramGrid& grid, DiagramSpot spot)
{
    const bool aboveNut = spot.fret == 0;
    const bool shown = spot.fret >= grid.firstFret && spot.fret < grid.firstFret + grid.fretsShown;
    // Fret 0 passes though it lies outside the shown range; any other spot off the grid gives an
    // empty rectangle, which the caller can test for.
    if (spot.string < 0 || spot.string >= grid.strings || (!aboveNut && !shown)) {
        return {};
    }
    const SquareMapping map(DiagramSquare(box));
    const double x = grid.StringX(spot.string);
    const double half = grid.StringGap() / 2;
    const double top = aboveNut ? DiagramGrid::MarksTop() : grid.FretTop(spot.fret);
    // The bottom is the top of the next fret, so neighbouring boxes meet without a gap.
    const double bottom = aboveNut ? DiagramGrid::kTop : grid.FretTop(spot.fret + 1);
    return RECT{map.X(x - half), map.Y(top), map.X(x + half), map.Y(bottom)};
}
