/*
 * Keeps the drawing state (pen, brush, font, position, text colour and alignment) in the CDC and
 * passes what each shape needs to the backend with the call. Nothing is pushed to the native
 * context when a selection changes, so a new pen or colour affects only later calls. Without a
 * backend or a handle, drawing does nothing, while the state is still updated.
 */
#include "framework/DC.h"

#include "framework/Afx.h"

namespace afx {

const CPen* CDC::SelectObject(const CPen* pen)
{
    const CPen* old = m_pen;
    // Null selects the built-in pen, so m_pen is never null and the drawing calls read its style
    // unchecked. The pointer returned may be to that built-in pen, which lives inside this CDC and
    // must not be used after it.
    m_pen = pen != nullptr ? pen : &m_defaultPen;
    return old;
}

const CBrush* CDC::SelectObject(const CBrush* brush)
{
    const CBrush* old = m_brush;
    m_brush = brush != nullptr ? brush : &m_defaultBrush;
    return old;
}

const CFont* CDC::SelectObject(const CFont* font)
{
    const CFont* old = m_font;
    m_font = font != nullptr ? font : &m_defaultFont;
    return old;
}

void CDC::MoveTo(int x, int y)
{
    m_position = {x, y};
}

void CDC::LineTo(int x, int y)
{
    const POINT to{x, y};
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hDC != nullptr) {
        backend->PaintLine(m_hDC, m_position, to, m_pen->Style());
    }
    // Moves on even when nothing was painted. MoveTo(10, 10), LineTo(50, 10) and LineTo(50, 40)
    // give two joined segments, the second starting at (50, 10).
    m_position = to;
}

void CDC::Ellipse(const RECT& box)
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hDC != nullptr) {
        backend->PaintEllipse(m_hDC, box, m_pen->Style(), m_brush->Style());
    }
}

void CDC::RoundRect(const RECT& box, POINT corner)
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hDC != nullptr) {
        backend->PaintRoundRect(m_hDC, box, corner, m_pen->Style(), m_brush->Style());
    }
}

void CDC::FillSolidRect(const RECT& box, COLORREF color)
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hDC != nullptr) {
        backend->PaintRect(m_hDC, box, color);
    }
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

UINT CDC::SetTextAlign(UINT align)
{
    const UINT old = m_textAlign;
    // Replaces both flags at once: TA_CENTER alone also sets the vertical part back to TA_TOP,
    // which is 0, so a centred baseline needs TA_CENTER | TA_BASELINE (30).
    m_textAlign = align;
    return old;
}

void CDC::TextOut(int x, int y, std::string_view text)
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hDC != nullptr) {
        backend->PaintText(m_hDC, POINT{x, y}, m_textAlign, text, m_font->Style(), m_textColor);
    }
}

SIZE CDC::GetTextExtent(std::string_view text) const
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr && m_hDC != nullptr ? backend->MeasureText(m_hDC, text, m_font->Style())
                                                  : SIZE{};
}

void CDC::DrawFocusRect(const RECT& box)
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hDC != nullptr) {
        backend->PaintFocusRect(m_hDC, box);
    }
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr && m_hDC != nullptr && backend->DrawIcon(m_hDC, x, y, icon);
}

COLORREF GetSysColor(int index)
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr ? backend->GetSysColor(index) : 0;
}

}  // namespace afx
