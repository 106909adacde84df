// The device context without a window system: what CDC hands the backend for
// each drawing call, with the pen, brush, font, alignment and colour selected
// at the time.

#include "framework/Afx.h"
#include "framework/DC.h"
#include "framework/WindowBackend.h"
#include "tests/ui/StubBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Describe(const PenStyle& pen)
{
    return "pen " + std::to_string(pen.color) + "/" + std::to_string(pen.width) +
           (pen.visible ? "" : "/none");
}

std::string Describe(const BrushStyle& brush)
{
    return brush.visible ? "brush " + std::to_string(brush.color) : "hollow";
}

std::string Describe(const FontStyle& font)
{
    return "font " + std::to_string(font.pixelHeight) + "/" + std::to_string(font.weight);
}

std::string Describe(POINT at)
{
    return std::to_string(at.x) + "," + std::to_string(at.y);
}

std::string Describe(const RECT& box)
{
    return Describe(POINT{box.left, box.top}) + "-" + Describe(POINT{box.right, box.bottom});
}

// A backend that draws nothing and writes down every drawing call it gets.
class RecordingBackend : public StubBackend {
public:
    std::vector<std::string> calls;
    HDC lastDC = nullptr;

    void PaintLine(HDC hDC, POINT from, POINT to, const PenStyle& pen) override
    {
        Note(hDC, "line " + Describe(from) + " " + Describe(to) + " " + Describe(pen));
    }
    void PaintEllipse(HDC hDC, const RECT& box, const PenStyle& pen, const BrushStyle& brush) override
    {
        Note(hDC, "ellipse " + Describe(box) + " " + Describe(pen) + " " + Describe(brush));
    }
    void PaintRoundRect(HDC hDC, const RECT& box, POINT corner, const PenStyle& pen,
                        const BrushStyle& brush) override
    {
        Note(hDC, "roundrect " + Describe(box) + " " + Describe(corner) + " " + Describe(pen) + " " +
                      Describe(brush));
    }
    void PaintRect(HDC hDC, const RECT& box, COLORREF color) override
    {
        Note(hDC, "rect " + Describe(box) + " " + std::to_string(color));
    }
    void PaintText(HDC hDC, POINT at, UINT align, std::string_view text, const FontStyle& font,
                   COLORREF color) override
    {
        Note(hDC, "text " + Describe(at) + " " + std::to_string(align) + " " + std::string(text) + " " +
                      Describe(font) + " " + std::to_string(color));
    }
    SIZE MeasureText(HDC, std::string_view text, const FontStyle& font) const override
    {
        // A made-up measure that shows which font was asked about.
        return {static_cast<int>(text.size()) * font.pixelHeight, font.weight};
    }

private:
    void Note(HDC hDC, std::string call)
    {
        lastDC = hDC;
        calls.push_back(std::move(call));
    }
};

HDC SomeDC()
{
    static int surface = 0;
    return reinterpret_cast<HDC>(&surface);
}

class DeviceContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = AfxGetBackend();
        AfxSetBackend(&backend);
    }
    void TearDown() override { AfxSetBackend(m_previous); }

    RecordingBackend backend;

private:
    WindowBackend* m_previous = nullptr;
};

// Each line runs from the current position, which MoveTo sets and LineTo
// moves on; the default pen is a solid black one pixel wide.
TEST_F(DeviceContextTest, LinesRunFromTheCurrentPosition)
{
    CDC dc(SomeDC());
    dc.LineTo(4, 5);
    dc.MoveTo(10, 20);
    dc.LineTo(30, 20);
    dc.LineTo(30, 40);
    dc.MoveTo(-1, -2);
    dc.MoveTo(7, 8);
    dc.LineTo(9, 9);
    EXPECT_EQ(backend.calls, (std::vector<std::string>{
                                 "line 0,0 4,5 pen 0/1",
                                 "line 10,20 30,20 pen 0/1",
                                 "line 30,20 30,40 pen 0/1",
                                 "line 7,8 9,9 pen 0/1",
                             }));
    EXPECT_EQ(backend.lastDC, SomeDC());
}

// SelectObject gives back what was selected before; null puts the default
// back. Every call takes what is selected at its time.
TEST_F(DeviceContextTest, SelectionsReachTheBackendAndReturnThePrevious)
{
    const CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    const CPen none(PS_NULL, 1, RGB(1, 2, 3));
    const CBrush blue(RGB(0, 0, 255));
    CDC dc(SomeDC());

    const CPen* defaultPen = dc.SelectObject(&red);
    ASSERT_NE(defaultPen, nullptr);
    EXPECT_NE(defaultPen, &red);
    EXPECT_EQ(defaultPen->Style().width, 1);
    const CBrush* defaultBrush = dc.SelectObject(&blue);
    ASSERT_NE(defaultBrush, nullptr);
    EXPECT_FALSE(defaultBrush->Style().visible);
    dc.Ellipse({1, 2, 11, 12});
    EXPECT_EQ(dc.SelectObject(&none), &red);
    dc.RoundRect({0, 0, 20, 10}, {6, 4});
    EXPECT_EQ(dc.SelectObject(static_cast<const CPen*>(nullptr)), &none);
    EXPECT_EQ(dc.SelectObject(static_cast<const CBrush*>(nullptr)), &blue);
    dc.Ellipse({5, 5, 6, 6});
    dc.FillSolidRect({2, 3, 4, 5}, RGB(9, 8, 7));

    EXPECT_EQ(backend.calls, (std::vector<std::string>{
                                 "ellipse 1,2-11,12 pen 255/3 brush 16711680",
                                 "roundrect 0,0-20,10 6,4 pen 197121/1/none brush 16711680",
                                 "ellipse 5,5-6,6 pen 0/1 hollow",
                                 "rect 2,3-4,5 460809",
                             }));
}

// Text takes the selected font, alignment and colour; the extent is measured
// in the selected font too.
TEST_F(DeviceContextTest, TextTakesTheSelectedFontAlignmentAndColour)
{
    const CFont big(24, FW_BOLD);
    CDC dc(SomeDC());
    dc.TextOut(1, 2, "plain");
    EXPECT_EQ(dc.GetTextExtent("abc").cx, 0);  // the dialog font as it is: no pixel height of its own

    const CFont* defaultFont = dc.SelectObject(&big);
    ASSERT_NE(defaultFont, nullptr);
    EXPECT_EQ(defaultFont->Style().weight, FW_NORMAL);
    EXPECT_EQ(dc.SetTextAlign(TA_CENTER | TA_BASELINE), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.SetTextColor(RGB(0, 128, 0)), 0u);
    dc.TextOut(50, 60, "C#m7");
    const SIZE extent = dc.GetTextExtent("abc");
    EXPECT_EQ(extent.cx, 3 * 24);
    EXPECT_EQ(extent.cy, FW_BOLD);
    EXPECT_EQ(dc.SelectObject(static_cast<const CFont*>(nullptr)), &big);

    EXPECT_EQ(backend.calls, (std::vector<std::string>{
                                 "text 1,2 0 plain font 0/400 0",
                                 "text 50,60 30 C#m7 font 24/700 32768",
                             }));
}

// A context without a handle draws nothing and measures nothing.
TEST_F(DeviceContextTest, WithoutAHandleNothingIsDrawn)
{
    const CFont big(24, FW_BOLD);
    CDC dc;
    dc.SelectObject(&big);
    dc.MoveTo(1, 1);
    dc.LineTo(2, 2);
    dc.Ellipse({0, 0, 4, 4});
    dc.RoundRect({0, 0, 4, 4}, {2, 2});
    dc.FillSolidRect({0, 0, 4, 4}, 0);
    dc.TextOut(0, 0, "x");
    EXPECT_EQ(dc.GetTextExtent("abc").cx, 0);
    EXPECT_TRUE(backend.calls.empty());
}

}  // namespace
