#pragma once

// Drawing: a device context with pens, brushes and a font in the dialog's
// face, on whatever the backend paints with (QPainter, GDI). Coordinates are
// pixels of the window or control the context was handed out for; shapes are
// antialiased where the platform offers it.

#include "framework/AfxNamespace.h"
#include "framework/WinTypes.h"

#include <string>
#include <string_view>

namespace afx {

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// Text alignment (SetTextAlign): one horizontal and one vertical flag.
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// Font weights.
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// What a backend draws an outline with; `visible` false draws none.
struct PenStyle {
    COLORREF color = 0;
    int width = 1;
    bool visible = true;
};

// What a backend fills a shape with; `visible` false leaves it hollow.
struct BrushStyle {
    COLORREF color = 0;
    bool visible = false;
};

// The dialog's font face at another size and weight.
struct FontStyle {
    int pixelHeight = 0;  // the em height in pixels; 0: the dialog font's own size
    int weight = FW_NORMAL;
};

class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) : m_style{color, width, style != PS_NULL} {}
    const PenStyle& Style() const { return m_style; }

private:
    PenStyle m_style;
};

class CBrush {
public:
    CBrush() = default;  // hollow
    explicit CBrush(COLORREF color) : m_style{color, true} {}
    const BrushStyle& Style() const { return m_style; }

private:
    BrushStyle m_style;
};

class CFont {
public:
    CFont() = default;  // the dialog font as it is
    // The dialog's face with an em height of `pixelHeight` pixels.
    CFont(int pixelHeight, int weight) : m_style{pixelHeight, weight} {}
    const FontStyle& Style() const { return m_style; }

private:
    FontStyle m_style;
};

// A device context that draws through the backend. It does not own the
// handle: the backend hands it out (WM_DRAWITEM, BeginPaint) and takes it back.
// The selected pen, brush and font are kept here and given with every call.
class CDC {
public:
    CDC() = default;
    explicit CDC(HDC hDC) : m_hDC(hDC) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    HDC GetSafeHdc() const { return m_hDC; }

    // Each returns what was selected before; the objects must outlive their
    // selection.
    const CPen* SelectObject(const CPen* pen);
    const CBrush* SelectObject(const CBrush* brush);
    const CFont* SelectObject(const CFont* font);

    void MoveTo(int x, int y);
    // A line from the current position to (x, y), in the pen; (x, y) becomes
    // the current position.
    void LineTo(int x, int y);
    // The ellipse inside `box`, outlined in the pen and filled with the brush.
    void Ellipse(const RECT& box);
    // A rectangle with corners rounded to an ellipse of `corner`'s size.
    void RoundRect(const RECT& box, POINT corner);
    void FillSolidRect(const RECT& box, COLORREF color);
    // The running style's mark of the keyboard focus around `box`, drawn by
    // an owner-drawn control whose itemState holds ODS_FOCUS.
    void DrawFocusRect(const RECT& box);

    COLORREF SetTextColor(COLORREF color);
    UINT SetTextAlign(UINT align);
    // `text` (bytes: UTF-8 when valid, else Windows-1252) at (x, y) as the text
    // alignment places it, in the selected font and text colour, on no background.
    void TextOut(int x, int y, std::string_view text);
    SIZE GetTextExtent(std::string_view text) const;

    BOOL DrawIcon(int x, int y, HICON icon);

protected:
    HDC m_hDC = nullptr;

private:
    CPen m_defaultPen{PS_SOLID, 1, 0};
    CBrush m_defaultBrush;
    CFont m_defaultFont;
    const CPen* m_pen = &m_defaultPen;
    const CBrush* m_brush = &m_defaultBrush;
    const CFont* m_font = &m_defaultFont;
    POINT m_position;
    COLORREF m_textColor = 0;
    UINT m_textAlign = TA_LEFT | TA_TOP;
};

// The colour `index` (COLOR_WINDOW, ...) of the running style.
COLORREF GetSysColor(int index);

}  // namespace afx
