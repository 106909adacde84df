// Drawing on a real HDC: lines, ellipses and rounded rectangles antialiased
// through GDI+'s flat interface (plain GDI, not antialiased, where GDI+
// cannot be had), filled rectangles and text with plain GDI in the dialog's
// own face. Pixel (x, y) covers the square from (x, y) to (x + 1, y + 1), as
// Qt's backend has it: outlines lie inside the box they are given, a line
// covers the pixels of both its ends, and a line of odd width sits on pixel
// centres so that antialiasing leaves it crisp.

#include "framework/win32/Win32Backend.h"

#include "framework/win32/Win32Text.h"

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include "framework/win32/Win32Gdiplus.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

::HDC Native(afx::HDC hDC)
{
    return reinterpret_cast<::HDC>(hDC);
}

// 0x00BBGGRR to GDI+'s opaque 0xAARRGGBB (wingdi.h's GetRValue and kin are
// macros that our qualified names cannot go through).
Gdiplus::ARGB ToArgb(afx::COLORREF color)
{
    const Gdiplus::ARGB red = color & 0xFFu;
    const Gdiplus::ARGB green = (color >> 8) & 0xFFu;
    const Gdiplus::ARGB blue = (color >> 16) & 0xFFu;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

int PenWidth(const afx::PenStyle& pen)
{
    return pen.visible ? std::max(1, pen.width) : 0;
}

// A GDI+ surface on a device context, antialiased, with pixel edges on whole
// coordinates; gone (and flushed to the context) at the end of the scope.
// Null where GDI+ cannot be had.
class Surface {
public:
    explicit Surface(afx::HDC hDC) : m_gdiplus(hDC != nullptr ? StartedGdiplus() : nullptr)
    {
        if (m_gdiplus == nullptr || m_gdiplus->CreateFromHDC(Native(hDC), &m_graphics) != Gdiplus::Ok) {
            m_graphics = nullptr;
            return;
        }
        m_gdiplus->SetSmoothingMode(m_graphics, Gdiplus::SmoothingModeAntiAlias);
        // GDI+ puts pixel centres on whole coordinates; half a pixel back
        // puts pixel edges there, as we count them. (A translation rather
        // than PixelOffsetModeHalf: Wine's GDI+ honours only the former.)
        m_gdiplus->TranslateWorldTransform(m_graphics, -0.5f, -0.5f, Gdiplus::MatrixOrderPrepend);
    }
    ~Surface()
    {
        if (m_graphics != nullptr) {
            m_gdiplus->DeleteGraphics(m_graphics);
        }
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Gdiplus::GpGraphics* Graphics() const { return m_graphics; }
    // Only while Graphics() is not null.
    const GdiplusFunctions& Functions() const { return *m_gdiplus; }

private:
    const GdiplusFunctions* m_gdiplus;
    Gdiplus::GpGraphics* m_graphics = nullptr;
};

// The pen of an outline, or none for an invisible one.
class Pen {
public:
    Pen(const GdiplusFunctions& gdiplus, const afx::PenStyle& style) : m_gdiplus(gdiplus)
    {
        if (style.visible &&
            gdiplus.CreatePen1(ToArgb(style.color), static_cast<Gdiplus::REAL>(PenWidth(style)),
                               Gdiplus::UnitPixel, &m_pen) == Gdiplus::Ok) {
            gdiplus.SetPenLineJoin(m_pen, Gdiplus::LineJoinMiter);
        } else {
            m_pen = nullptr;
        }
    }
    ~Pen()
    {
        if (m_pen != nullptr) {
            m_gdiplus.DeletePen(m_pen);
        }
    }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Gdiplus::GpPen* Get() const { return m_pen; }

private:
    const GdiplusFunctions& m_gdiplus;
    Gdiplus::GpPen* m_pen = nullptr;
};

class Brush {
public:
    Brush(const GdiplusFunctions& gdiplus, const afx::BrushStyle& style) : m_gdiplus(gdiplus)
    {
        Gdiplus::GpSolidFill* fill = nullptr;
        if (style.visible && gdiplus.CreateSolidFill(ToArgb(style.color), &fill) == Gdiplus::Ok) {
            m_brush = fill;
        }
    }
    ~Brush()
    {
        if (m_brush != nullptr) {
            m_gdiplus.DeleteBrush(m_brush);
        }
    }
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    Gdiplus::GpBrush* Get() const { return m_brush; }

private:
    const GdiplusFunctions& m_gdiplus;
    Gdiplus::GpBrush* m_brush = nullptr;
};

// The path an outline of `width` follows so that the whole of its stroke lies
// inside `box`.
struct OutlineBox {
    Gdiplus::REAL x, y, width, height;
};

OutlineBox OutlinePath(const afx::RECT& box, int penWidth)
{
    const Gdiplus::REAL half = static_cast<Gdiplus::REAL>(penWidth) / 2;
    return {box.left + half, box.top + half, std::max<Gdiplus::REAL>(0, box.right - box.left - 2 * half),
            std::max<Gdiplus::REAL>(0, box.bottom - box.top - 2 * half)};
}

// A rectangle with corners rounded to ellipses of `cornerWidth` by
// `cornerHeight`, as a closed path (caller deletes it).
Gdiplus::GpPath* RoundedPath(const GdiplusFunctions& gdiplus, const OutlineBox& box,
                             Gdiplus::REAL cornerWidth, Gdiplus::REAL cornerHeight)
{
    Gdiplus::GpPath* path = nullptr;
    if (gdiplus.CreatePath(Gdiplus::FillModeAlternate, &path) != Gdiplus::Ok) {
        return nullptr;
    }
    const Gdiplus::REAL cw = std::min(cornerWidth, box.width);
    const Gdiplus::REAL ch = std::min(cornerHeight, box.height);
    if (cw <= 0 || ch <= 0) {
        gdiplus.AddPathRectangle(path, box.x, box.y, box.width, box.height);
        return path;
    }
    const Gdiplus::REAL right = box.x + box.width - cw;
    const Gdiplus::REAL bottom = box.y + box.height - ch;
    gdiplus.AddPathArc(path, box.x, box.y, cw, ch, 180, 90);
    gdiplus.AddPathArc(path, right, box.y, cw, ch, 270, 90);
    gdiplus.AddPathArc(path, right, bottom, cw, ch, 0, 90);
    gdiplus.AddPathArc(path, box.x, bottom, cw, ch, 90, 90);
    gdiplus.ClosePathFigure(path);
    return path;
}

// A line through GDI+; false when GDI+ cannot be had.
bool SmoothLine(afx::HDC hDC, afx::POINT from, afx::POINT to, const afx::PenStyle& pen)
{
    const Surface surface(hDC);
    if (surface.Graphics() == nullptr) {
        return false;
    }
    const Pen outline(surface.Functions(), pen);
    if (outline.Get() == nullptr) {
        return true;
    }
    // Each end reaches on by half the pen's width, as a square cap would:
    // the line covers the pixels of both its ends, and the lines of a grid
    // meet in full corners. Drawn out rather than left to the cap, which
    // Wine's GDI+ does not honour.
    const int width = PenWidth(pen);
    const Gdiplus::REAL offset = width % 2 == 1 ? 0.5f : 0.0f;
    const auto dx = static_cast<Gdiplus::REAL>(to.x - from.x);
    const auto dy = static_cast<Gdiplus::REAL>(to.y - from.y);
    const Gdiplus::REAL length = std::hypot(dx, dy);
    const Gdiplus::REAL reach = length > 0 ? static_cast<Gdiplus::REAL>(width) / 2 / length : 0;
    surface.Functions().DrawLine(surface.Graphics(), outline.Get(), from.x + offset - dx * reach,
                                 from.y + offset - dy * reach, to.x + offset + dx * reach,
                                 to.y + offset + dy * reach);
    return true;
}

// An ellipse's outline as the ring between two ellipses, filled: a stroked
// ellipse of a few pixels comes out as an open, squarish "C" in Wine's GDI+,
// a filled shape comes out round on Windows and Wine alike.
void RingOutline(const GdiplusFunctions& gdiplus, Gdiplus::GpGraphics* graphics, const OutlineBox& centre,
                 const afx::PenStyle& pen)
{
    Gdiplus::GpPath* ring = nullptr;
    if (gdiplus.CreatePath(Gdiplus::FillModeAlternate, &ring) != Gdiplus::Ok) {
        return;
    }
    const Gdiplus::REAL half = static_cast<Gdiplus::REAL>(PenWidth(pen)) / 2;
    gdiplus.AddPathEllipse(ring, centre.x - half, centre.y - half, centre.width + 2 * half,
                           centre.height + 2 * half);
    if (centre.width > 2 * half && centre.height > 2 * half) {
        gdiplus.AddPathEllipse(ring, centre.x + half, centre.y + half, centre.width - 2 * half,
                               centre.height - 2 * half);
    }
    const afx::BrushStyle ink{pen.color, true};
    if (const Brush fill(gdiplus, ink); fill.Get() != nullptr) {
        gdiplus.FillPath(graphics, fill.Get(), ring);
    }
    gdiplus.DeletePath(ring);
}

// An ellipse through GDI+; false when GDI+ cannot be had.
bool SmoothEllipse(afx::HDC hDC, const afx::RECT& box, const afx::PenStyle& pen, const afx::BrushStyle& brush)
{
    const Surface surface(hDC);
    if (surface.Graphics() == nullptr) {
        return false;
    }
    const GdiplusFunctions& gdiplus = surface.Functions();
    const OutlineBox path = OutlinePath(box, PenWidth(pen));
    if (const Brush fill(gdiplus, brush); fill.Get() != nullptr) {
        gdiplus.FillEllipse(surface.Graphics(), fill.Get(), path.x, path.y, path.width, path.height);
    }
    if (pen.visible && PenWidth(pen) > 0) {
        RingOutline(gdiplus, surface.Graphics(), path, pen);
    }
    return true;
}

// A rounded rectangle through GDI+; false when GDI+ cannot be had.
bool SmoothRoundRect(afx::HDC hDC, const afx::RECT& box, afx::POINT corner, const afx::PenStyle& pen,
                     const afx::BrushStyle& brush)
{
    const Surface surface(hDC);
    if (surface.Graphics() == nullptr) {
        return false;
    }
    const GdiplusFunctions& gdiplus = surface.Functions();
    Gdiplus::GpPath* path =
        RoundedPath(gdiplus, OutlinePath(box, PenWidth(pen)), static_cast<Gdiplus::REAL>(corner.x),
                    static_cast<Gdiplus::REAL>(corner.y));
    if (path == nullptr) {
        return true;
    }
    if (const Brush fill(gdiplus, brush); fill.Get() != nullptr) {
        gdiplus.FillPath(surface.Graphics(), fill.Get(), path);
    }
    if (const Pen outline(gdiplus, pen); outline.Get() != nullptr) {
        gdiplus.DrawPath(surface.Graphics(), outline.Get(), path);
    }
    gdiplus.DeletePath(path);
    return true;
}

// A pen and a brush of plain GDI selected into a DC for the length of the
// scope (the stock null ones for none), and deleted after it.
class PlainTools {
public:
    PlainTools(::HDC hDC, HPEN pen, HBRUSH brush)
        : m_hDC(hDC), m_saved(::SaveDC(hDC)), m_pen(pen), m_brush(brush)
    {
        ::SelectObject(hDC, pen != nullptr ? static_cast<HGDIOBJ>(pen) : ::GetStockObject(NULL_PEN));
        ::SelectObject(hDC, brush != nullptr ? static_cast<HGDIOBJ>(brush) : ::GetStockObject(NULL_BRUSH));
    }
    ~PlainTools()
    {
        ::RestoreDC(m_hDC, m_saved);
        if (m_pen != nullptr) {
            ::DeleteObject(m_pen);
        }
        if (m_brush != nullptr) {
            ::DeleteObject(m_brush);
        }
    }
    PlainTools(const PlainTools&) = delete;
    PlainTools& operator=(const PlainTools&) = delete;

    // GDI leaves a figure drawn without a pen one pixel short of its box's
    // right and bottom edges; this much more box makes up for it.
    int Shortfall() const { return m_pen != nullptr ? 0 : 1; }

private:
    ::HDC m_hDC;
    int m_saved;
    HPEN m_pen;
    HBRUSH m_brush;
};

// An outline's pen that stays inside the figure's box, or none.
HPEN InsideFramePen(const afx::PenStyle& pen)
{
    return pen.visible ? ::CreatePen(PS_INSIDEFRAME, PenWidth(pen), static_cast<::COLORREF>(pen.color))
                       : nullptr;
}

HBRUSH PlainBrush(const afx::BrushStyle& brush)
{
    return brush.visible ? ::CreateSolidBrush(static_cast<::COLORREF>(brush.color)) : nullptr;
}

void PlainLine(::HDC hDC, afx::POINT from, afx::POINT to, const afx::PenStyle& pen)
{
    const int width = PenWidth(pen);
    const auto color = static_cast<::COLORREF>(pen.color);
    // A wider line has square ends that reach on by half its width, as the
    // smooth one does; a line one pixel wide gets its last pixel, which GDI
    // leaves out, set by hand.
    const LOGBRUSH ink{BS_SOLID, color, 0};
    HPEN line = width > 1 ? ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                                           static_cast<DWORD>(width), &ink, 0, nullptr)
                          : ::CreatePen(PS_SOLID, 1, color);
    if (line == nullptr) {
        return;
    }
    const PlainTools tools(hDC, line, nullptr);
    ::MoveToEx(hDC, from.x, from.y, nullptr);
    ::LineTo(hDC, to.x, to.y);
    if (width == 1) {
        ::SetPixelV(hDC, to.x, to.y, color);
    }
}

void PlainEllipse(::HDC hDC, const afx::RECT& box, const afx::PenStyle& pen, const afx::BrushStyle& brush)
{
    const PlainTools tools(hDC, InsideFramePen(pen), PlainBrush(brush));
    ::Ellipse(hDC, box.left, box.top, box.right + tools.Shortfall(), box.bottom + tools.Shortfall());
}

void PlainRoundRect(::HDC hDC, const afx::RECT& box, afx::POINT corner, const afx::PenStyle& pen,
                    const afx::BrushStyle& brush)
{
    const PlainTools tools(hDC, InsideFramePen(pen), PlainBrush(brush));
    ::RoundRect(hDC, box.left, box.top, box.right + tools.Shortfall(), box.bottom + tools.Shortfall(),
                corner.x, corner.y);
}

// The font the dialog gives its controls: the one of the DC's window, else
// of the dialog that holds it, else the system's dialog font.
HFONT DialogFontOf(::HDC hDC)
{
    ::HWND window = ::WindowFromDC(hDC);
    for (; window != nullptr; window = ::GetParent(window)) {
        if (auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0))) {
            return font;
        }
        if (!(::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
            break;
        }
    }
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// The dialog's face at the style's size and weight; the caller deletes it.
HFONT StyledFont(::HDC hDC, const afx::FontStyle& style)
{
    LOGFONTW face{};
    ::GetObjectW(DialogFontOf(hDC), sizeof face, &face);
    if (style.pixelHeight > 0) {
        face.lfHeight = -style.pixelHeight;
        face.lfWidth = 0;
    }
    face.lfWeight = std::clamp(style.weight, 1, 1000);
    face.lfQuality = CLEARTYPE_QUALITY;
    return ::CreateFontIndirectW(&face);
}

// Selects the styled font into a DC for the length of the scope.
class FontSelection {
public:
    FontSelection(::HDC hDC, const afx::FontStyle& style) : m_hDC(hDC), m_font(StyledFont(hDC, style))
    {
        m_old = m_font != nullptr ? ::SelectObject(hDC, m_font) : nullptr;
    }
    ~FontSelection()
    {
        if (m_old != nullptr) {
            ::SelectObject(m_hDC, m_old);
        }
        if (m_font != nullptr) {
            ::DeleteObject(m_font);
        }
    }
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    ::HDC m_hDC;
    HFONT m_font;
    HGDIOBJ m_old = nullptr;
};

}  // namespace

void Win32Backend::InvalidateRect(afx::HWND hWnd)
{
    ::InvalidateRect(reinterpret_cast<::HWND>(hWnd), nullptr, TRUE);
}

afx::COLORREF Win32Backend::GetSysColor(int index) const
{
    return static_cast<afx::COLORREF>(::GetSysColor(index));
}

void Win32Backend::PaintLine(afx::HDC hDC, afx::POINT from, afx::POINT to, const afx::PenStyle& pen)
{
    if (hDC == nullptr || !pen.visible || SmoothLine(hDC, from, to, pen)) {
        return;
    }
    PlainLine(Native(hDC), from, to, pen);
}

void Win32Backend::PaintEllipse(afx::HDC hDC, const afx::RECT& box, const afx::PenStyle& pen,
                                const afx::BrushStyle& brush)
{
    if (hDC == nullptr || SmoothEllipse(hDC, box, pen, brush)) {
        return;
    }
    PlainEllipse(Native(hDC), box, pen, brush);
}

void Win32Backend::PaintRoundRect(afx::HDC hDC, const afx::RECT& box, afx::POINT corner,
                                  const afx::PenStyle& pen, const afx::BrushStyle& brush)
{
    if (hDC == nullptr || SmoothRoundRect(hDC, box, corner, pen, brush)) {
        return;
    }
    PlainRoundRect(Native(hDC), box, corner, pen, brush);
}

void Win32Backend::PaintRect(afx::HDC hDC, const afx::RECT& box, afx::COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(static_cast<::COLORREF>(color));
    if (brush == nullptr) {
        return;
    }
    const ::RECT area{box.left, box.top, box.right, box.bottom};
    ::FillRect(Native(hDC), &area, brush);
    ::DeleteObject(brush);
}

void Win32Backend::PaintFocusRect(afx::HDC hDC, const afx::RECT& box)
{
    const ::RECT area{box.left, box.top, box.right, box.bottom};
    ::DrawFocusRect(Native(hDC), &area);
}

void Win32Backend::PaintText(afx::HDC ours, afx::POINT at, afx::UINT align, std::string_view text,
                             const afx::FontStyle& font, afx::COLORREF color)
{
    ::HDC hDC = Native(ours);
    const std::wstring wide = WideText(text);
    const int saved = ::SaveDC(hDC);
    {
        const FontSelection selection(hDC, font);
        // Our TA_* flags are the system's own.
        ::SetTextAlign(hDC, align & (TA_CENTER | TA_BASELINE));
        ::SetBkMode(hDC, TRANSPARENT);
        ::SetTextColor(hDC, static_cast<::COLORREF>(color));
        ::TextOutW(hDC, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
    }
    ::RestoreDC(hDC, saved);
}

afx::SIZE Win32Backend::MeasureText(afx::HDC ours, std::string_view text, const afx::FontStyle& font) const
{
    ::HDC hDC = Native(ours);
    const std::wstring wide = WideText(text);
    const FontSelection selection(hDC, font);
    ::SIZE extent{};
    if (!::GetTextExtentPoint32W(hDC, wide.c_str(), static_cast<int>(wide.size()), &extent)) {
        return {};
    }
    return {extent.cx, extent.cy};
}
