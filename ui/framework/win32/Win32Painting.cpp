// Drawing on a real HDC: lines, ellipses and rounded rectangles antialiased
// through GDI+'s flat interface, filled rectangles and text with plain GDI in
// the dialog's own face. Pixel (x, y) covers the square from (x, y) to
// (x + 1, y + 1), as Qt's backend has it: outlines lie inside the box they are
// given, a line covers the pixels of both its ends, and a line of odd width
// sits on pixel centres so that antialiasing leaves it crisp.

#include "ui/framework/win32/Win32Backend.h"

#include "ui/framework/win32/Win32Text.h"

// The platform's headers come last: see Win32Headers.h.
#include "ui/framework/win32/Win32Headers.h"

// GDI+ needs the COM basics that WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gp = Gdiplus::DllExports;

namespace {

::HDC Native(afx::HDC hDC)
{
    return reinterpret_cast<::HDC>(hDC);
}

// GDI+ starts with the first shape drawn and stays up for the rest of the
// process: shutting it down at exit would race the system's own unloading.
bool GdiplusStarted()
{
    static const bool started = [] {
        ULONG_PTR token = 0;
        const Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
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
class Surface {
public:
    explicit Surface(afx::HDC hDC)
    {
        if (hDC != nullptr && GdiplusStarted() &&
            gp::GdipCreateFromHDC(Native(hDC), &m_graphics) == Gdiplus::Ok) {
            gp::GdipSetSmoothingMode(m_graphics, Gdiplus::SmoothingModeAntiAlias);
            // GDI+ puts pixel centres on whole coordinates; half a pixel back
            // puts pixel edges there, as we count them. (A translation rather
            // than PixelOffsetModeHalf: Wine's GDI+ honours only the former.)
            gp::GdipTranslateWorldTransform(m_graphics, -0.5f, -0.5f, Gdiplus::MatrixOrderPrepend);
        }
    }
    ~Surface()
    {
        if (m_graphics != nullptr) {
            gp::GdipDeleteGraphics(m_graphics);
        }
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Gdiplus::GpGraphics* Graphics() const { return m_graphics; }

private:
    Gdiplus::GpGraphics* m_graphics = nullptr;
};

// The pen of an outline, or none for an invisible one.
class Pen {
public:
    explicit Pen(const afx::PenStyle& style)
    {
        if (style.visible &&
            gp::GdipCreatePen1(ToArgb(style.color), static_cast<Gdiplus::REAL>(PenWidth(style)),
                               Gdiplus::UnitPixel, &m_pen) == Gdiplus::Ok) {
            gp::GdipSetPenLineJoin(m_pen, Gdiplus::LineJoinMiter);
        }
    }
    ~Pen()
    {
        if (m_pen != nullptr) {
            gp::GdipDeletePen(m_pen);
        }
    }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Gdiplus::GpPen* Get() const { return m_pen; }

private:
    Gdiplus::GpPen* m_pen = nullptr;
};

class Brush {
public:
    explicit Brush(const afx::BrushStyle& style)
    {
        Gdiplus::GpSolidFill* fill = nullptr;
        if (style.visible && gp::GdipCreateSolidFill(ToArgb(style.color), &fill) == Gdiplus::Ok) {
            m_brush = fill;
        }
    }
    ~Brush()
    {
        if (m_brush != nullptr) {
            gp::GdipDeleteBrush(m_brush);
        }
    }
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    Gdiplus::GpBrush* Get() const { return m_brush; }

private:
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
Gdiplus::GpPath* RoundedPath(const OutlineBox& box, Gdiplus::REAL cornerWidth, Gdiplus::REAL cornerHeight)
{
    Gdiplus::GpPath* path = nullptr;
    if (gp::GdipCreatePath(Gdiplus::FillModeAlternate, &path) != Gdiplus::Ok) {
        return nullptr;
    }
    const Gdiplus::REAL cw = std::min(cornerWidth, box.width);
    const Gdiplus::REAL ch = std::min(cornerHeight, box.height);
    if (cw <= 0 || ch <= 0) {
        gp::GdipAddPathRectangle(path, box.x, box.y, box.width, box.height);
        return path;
    }
    const Gdiplus::REAL right = box.x + box.width - cw;
    const Gdiplus::REAL bottom = box.y + box.height - ch;
    gp::GdipAddPathArc(path, box.x, box.y, cw, ch, 180, 90);
    gp::GdipAddPathArc(path, right, box.y, cw, ch, 270, 90);
    gp::GdipAddPathArc(path, right, bottom, cw, ch, 0, 90);
    gp::GdipAddPathArc(path, box.x, bottom, cw, ch, 90, 90);
    gp::GdipClosePathFigure(path);
    return path;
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
    const Surface surface(hDC);
    const Pen outline(pen);
    if (surface.Graphics() == nullptr || outline.Get() == nullptr) {
        return;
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
    gp::GdipDrawLine(surface.Graphics(), outline.Get(), from.x + offset - dx * reach,
                     from.y + offset - dy * reach, to.x + offset + dx * reach, to.y + offset + dy * reach);
}

void Win32Backend::PaintEllipse(afx::HDC hDC, const afx::RECT& box, const afx::PenStyle& pen,
                                const afx::BrushStyle& brush)
{
    const Surface surface(hDC);
    if (surface.Graphics() == nullptr) {
        return;
    }
    const OutlineBox path = OutlinePath(box, PenWidth(pen));
    if (const Brush fill(brush); fill.Get() != nullptr) {
        gp::GdipFillEllipse(surface.Graphics(), fill.Get(), path.x, path.y, path.width, path.height);
    }
    if (const Pen outline(pen); outline.Get() != nullptr) {
        gp::GdipDrawEllipse(surface.Graphics(), outline.Get(), path.x, path.y, path.width, path.height);
    }
}

void Win32Backend::PaintRoundRect(afx::HDC hDC, const afx::RECT& box, afx::POINT corner,
                                  const afx::PenStyle& pen, const afx::BrushStyle& brush)
{
    const Surface surface(hDC);
    if (surface.Graphics() == nullptr) {
        return;
    }
    Gdiplus::GpPath* path = RoundedPath(OutlinePath(box, PenWidth(pen)), static_cast<Gdiplus::REAL>(corner.x),
                                        static_cast<Gdiplus::REAL>(corner.y));
    if (path == nullptr) {
        return;
    }
    if (const Brush fill(brush); fill.Get() != nullptr) {
        gp::GdipFillPath(surface.Graphics(), fill.Get(), path);
    }
    if (const Pen outline(pen); outline.Get() != nullptr) {
        gp::GdipDrawPath(surface.Graphics(), outline.Get(), path);
    }
    gp::GdipDeletePath(path);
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
