// Owner-drawn controls and the device context on a real window system, on
// whichever backend instantiates the suite: WM_DRAWITEM reaches the dialog's
// table with the control's own rectangle, what the handler draws is on the
// screen where it was drawn (crisp lines, antialiased edges, text placed as
// its alignment says and as wide as it was measured), and Invalidate paints
// the control again.

#include "OwnerDrawTest.h"
#include "OneTemplateResources.h"

#include "framework/Afx.h"
#include "framework/DC.h"
#include "framework/Dialog.h"
#include "framework/WindowStyles.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

constexpr int kTemplateId = 9301;
constexpr int kDrawingId = 1301;

constexpr DialogItemTemplate kItems[] = {
    {.id = kDrawingId,
     .kind = ControlKind::Static,
     .style = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW,
     .x = 7,
     .y = 7,
     .cx = 160,
     .cy = 90,
     .text = "",
     .accessibleName = "Test drawing"},
};

constexpr DialogTemplate kTemplate{
    .id = kTemplateId,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .cx = 174,
    .cy = 104,
    .caption = "Owner-drawn test",
    .items = kItems,
};

const OneTemplateResources kResources(kTemplate);

}  // namespace

// A dialog whose table sends WM_DRAWITEM to a handler that notes what came
// and draws with `paint`.
class DrawingDialog : public CDialog {
public:
    using Paint = std::function<void(CDC& dc, const RECT& area)>;

    DrawingDialog() : CDialog(kTemplateId) {}

    Paint paint;
    int draws = 0;
    WPARAM wParam = 0;
    DRAWITEMSTRUCT last;

    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            OnMessage<&DrawingDialog::OnDrawItem>(WM_DRAWITEM),
        };
        static const MessageMap map{&CDialog::GetThisMessageMap, entries};
        return &map;
    }

    BOOL OnDrawItem(UINT id, LPARAM lParam)
    {
        ++draws;
        wParam = id;
        last = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CDC dc(last.hDC);
        if (paint) {
            paint(dc, last.rcItem);
        }
        return TRUE;
    }
};

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// White ground, a black line one pixel wide from (10, 20) to (60, 20), and a
// red disc with no outline in the box (70, 10)-(110, 50).
void PaintShapes(CDC& dc, const RECT& area)
{
    dc.FillSolidRect(area, kWhite);
    const CPen black(PS_SOLID, 1, kBlack);
    dc.SelectObject(&black);
    dc.MoveTo(10, 20);
    dc.LineTo(60, 20);
    const CPen none(PS_NULL, 1, kBlack);
    const CBrush red(kRed);
    dc.SelectObject(&none);
    dc.SelectObject(&red);
    dc.Ellipse({70, 10, 110, 50});
    dc.SelectObject(static_cast<const CPen*>(nullptr));
    dc.SelectObject(static_cast<const CBrush*>(nullptr));
}

bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The smallest box around every pixel that is not `ground`, or none.
std::optional<RECT> InkBox(const CapturedImage& image, COLORREF ground)
{
    std::optional<RECT> box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (Near(image.At(x, y), ground, 24)) {
                continue;
            }
            if (!box) {
                box = RECT{x, y, x + 1, y + 1};
            }
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    }
    return box;
}

}  // namespace

void OwnerDrawTest::SetUp()
{
    m_harness = &GetParam()();
    m_backend = &m_harness->Install();
}

bool OwnerDrawTest::WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        m_harness->ProcessEvents();
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Makes the dialog, shows it and runs `check` once its control has been
// drawn; the dialog goes again afterwards.
void OwnerDrawTest::WithDialog(DrawingDialog& dialog, const std::function<void(HWND drawing)>& check)
{
    const HWND hWnd =
        m_backend->CreateDialogWindow(kTemplate, nullptr, kResources, AfxDialogCreationParam(&dialog));
    ASSERT_NE(hWnd, nullptr);
    ASSERT_EQ(dialog.m_hWnd, hWnd);
    m_backend->ShowWindow(hWnd, SW_SHOWNORMAL);
    const HWND drawing = m_backend->GetDlgItem(hWnd, kDrawingId);
    EXPECT_NE(drawing, nullptr);
    EXPECT_TRUE(WaitFor([&] { return dialog.draws > 0; })) << "no WM_DRAWITEM";
    if (drawing != nullptr && dialog.draws > 0) {
        check(drawing);
    }
    dialog.DestroyWindow();
    m_harness->ProcessEvents();
}

// The message comes through the dialog's table with the control's number in
// both places, the static type, the whole-item action, the control's handle
// and its own client rectangle from (0, 0).
TEST_P(OwnerDrawTest, DrawItemCarriesTheControlAndItsRectangle)
{
    DrawingDialog dialog;
    dialog.paint = PaintShapes;
    WithDialog(dialog, [&](HWND drawing) {
        EXPECT_EQ(dialog.wParam, static_cast<WPARAM>(kDrawingId));
        EXPECT_EQ(dialog.last.CtlType, ODT_STATIC);
        EXPECT_EQ(dialog.last.CtlID, static_cast<UINT>(kDrawingId));
        EXPECT_EQ(dialog.last.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(dialog.last.hwndItem, drawing);
        EXPECT_NE(dialog.last.hDC, nullptr);
        const RECT client = m_backend->GetClientRect(drawing);
        EXPECT_GT(client.right, 110);
        EXPECT_GT(client.bottom, 50);
        EXPECT_EQ(dialog.last.rcItem.left, 0);
        EXPECT_EQ(dialog.last.rcItem.top, 0);
        EXPECT_EQ(dialog.last.rcItem.right, client.right);
        EXPECT_EQ(dialog.last.rcItem.bottom, client.bottom);
    });
}

// A handler's TRUE is what the window system gets back, with the structure
// it sent handed to the handler as it was.
TEST_P(OwnerDrawTest, TheHandlersAnswerReachesTheWindowSystem)
{
    DrawingDialog dialog;
    WithDialog(dialog, [&](HWND drawing) {
        const int before = dialog.draws;
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_STATIC;
        item.CtlID = kDrawingId;
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = drawing;
        item.rcItem = {0, 0, 3, 4};
        const LRESULT answer =
            m_harness->SendAsSystem(dialog.m_hWnd, WM_DRAWITEM, kDrawingId, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(answer, TRUE);
        EXPECT_EQ(dialog.draws, before + 1);
        EXPECT_EQ(dialog.last.hwndItem, drawing);
        EXPECT_EQ(dialog.last.rcItem.right, 3);
        EXPECT_EQ(dialog.last.rcItem.bottom, 4);
    });
}

// The pixels are where the handler drew them: a one-pixel line covers one
// row exactly, from its first point to its last, in full colour; the disc is
// filled to its middle and leaves its box's corners alone.
TEST_P(OwnerDrawTest, ShapesLandOnTheirPixels)
{
    struct Probe {
        int x;
        int y;
        COLORREF expected;
        const char* what;
    };
    const Probe probes[] = {
        {10, 20, kBlack, "the line's first pixel"}, {35, 20, kBlack, "the line's middle"},
        {60, 20, kBlack, "the line's last pixel"},  {9, 20, kWhite, "before the line"},
        {61, 20, kWhite, "after the line"},         {35, 19, kWhite, "above the line"},
        {35, 21, kWhite, "below the line"},         {90, 30, kRed, "the disc's middle"},
        {71, 11, kWhite, "the disc box's corner"},  {108, 48, kWhite, "the disc box's far corner"},
        {90, 11, kRed, "inside the disc's top"},    {90, 52, kWhite, "below the disc's box"},
    };
    DrawingDialog dialog;
    dialog.paint = PaintShapes;
    WithDialog(dialog, [&](HWND drawing) {
        const CapturedImage image = m_harness->Capture(drawing);
        ASSERT_GT(image.width, 110);
        ASSERT_GT(image.height, 52);
        for (const Probe& probe : probes) {
            const COLORREF seen = image.At(probe.x, probe.y);
            EXPECT_TRUE(Near(seen, probe.expected))
                << probe.what << " at " << probe.x << "," << probe.y << ": 0x" << std::hex << seen;
        }
    });
}

// The disc's edge blends into the ground: along its middle row, between the
// white outside and the red inside, lies a pixel of neither.
TEST_P(OwnerDrawTest, EllipseEdgesAreAntialiased)
{
    if (!m_harness->SmoothsShapes()) {
        GTEST_SKIP() << "this window system draws shapes without smoothing";
    }
    DrawingDialog dialog;
    dialog.paint = PaintShapes;
    WithDialog(dialog, [&](HWND drawing) {
        const CapturedImage image = m_harness->Capture(drawing);
        ASSERT_GT(image.width, 110);
        bool blended = false;
        for (int y = 12; y < 48 && !blended; ++y) {
            for (int x = 68; x < 90; ++x) {
                const COLORREF seen = image.At(x, y);
                if (GetRValue(seen) > 200 && GetGValue(seen) > 40 && GetGValue(seen) < 215) {
                    blended = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(blended) << "no intermediate colour on the disc's edge";
    });
}

// Invalidate asks for the control again: a new WM_DRAWITEM comes, and what it
// draws then is what the screen shows.
TEST_P(OwnerDrawTest, InvalidateDrawsTheControlAgain)
{
    DrawingDialog dialog;
    COLORREF ground = kWhite;
    dialog.paint = [&ground](CDC& dc, const RECT& area) { dc.FillSolidRect(area, ground); };
    WithDialog(dialog, [&](HWND drawing) {
        m_harness->ProcessEvents();
        const int before = dialog.draws;
        ground = kBlue;
        CWnd* control = dialog.GetDlgItem(kDrawingId);
        ASSERT_NE(control, nullptr);
        control->Invalidate();
        EXPECT_TRUE(WaitFor([&] { return dialog.draws > before; })) << "no WM_DRAWITEM after Invalidate";
        const CapturedImage image = m_harness->Capture(drawing);
        ASSERT_GT(image.width, 0);
        EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), kBlue));
    });
}

// Text sits where its alignment puts it against the point it is drawn at,
// and its ink is as wide as GetTextExtent says (give or take the side
// bearings) and no taller.
TEST_P(OwnerDrawTest, TextLandsWhereItsAlignmentSays)
{
    struct Case {
        UINT align;
        const char* name;
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, "left top"},
        {TA_CENTER | TA_BASELINE, "centre baseline"},
        {TA_RIGHT | TA_BOTTOM, "right bottom"},
    };
    const POINT anchor{150, 60};
    const char* const text = "Hello";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingDialog dialog;
        SIZE extent{};
        dialog.paint = [&](CDC& dc, const RECT& area) {
            dc.FillSolidRect(area, kWhite);
            const CFont font(20, FW_BOLD);
            dc.SelectObject(&font);
            dc.SetTextAlign(c.align);
            dc.SetTextColor(kBlack);
            dc.TextOut(anchor.x, anchor.y, text);
            extent = dc.GetTextExtent(text);
            dc.SelectObject(static_cast<const CFont*>(nullptr));
        };
        WithDialog(dialog, [&](HWND drawing) {
            const CapturedImage image = m_harness->Capture(drawing);
            ASSERT_GT(image.width, anchor.x + extent.cx);
            const std::optional<RECT> ink = InkBox(image, kWhite);
            ASSERT_TRUE(ink.has_value()) << "no text drawn";
            const int inkWidth = ink->right - ink->left;
            const int inkHeight = ink->bottom - ink->top;
            // The measure is in the font asked for: 20 pixels to the em.
            EXPECT_GE(extent.cy, 20);
            EXPECT_LE(extent.cy, 30);
            EXPECT_GE(inkWidth, extent.cx * 3 / 4);
            EXPECT_LE(inkWidth, extent.cx + 2);
            EXPECT_GE(inkHeight, 10);
            EXPECT_LE(inkHeight, extent.cy);
            const int slack = 3;
            switch (c.align) {
            case TA_LEFT | TA_TOP:
                EXPECT_NEAR(ink->left, anchor.x, slack);
                EXPECT_GE(ink->top, anchor.y);
                EXPECT_LE(ink->bottom, anchor.y + extent.cy);
                break;
            case TA_CENTER | TA_BASELINE:
                EXPECT_NEAR((ink->left + ink->right) / 2, anchor.x, slack);
                // "Hello" has no descender: its ink ends on the baseline.
                EXPECT_NEAR(ink->bottom, anchor.y, slack);
                break;
            default:
                EXPECT_NEAR(ink->right, anchor.x, slack);
                EXPECT_LE(ink->bottom, anchor.y);
                EXPECT_GE(ink->top, anchor.y - extent.cy);
                break;
            }
        });
    }
}

// A handler that draws nothing leaves the dialog's ground, which is the
// system's button-face colour.
TEST_P(OwnerDrawTest, TheDialogGroundIsTheButtonFaceColour)
{
    DrawingDialog dialog;
    WithDialog(dialog, [&](HWND drawing) {
        const CapturedImage image = m_harness->Capture(drawing);
        ASSERT_GT(image.width, 0);
        EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), GetSysColor(COLOR_BTNFACE), 2));
        EXPECT_FALSE(Near(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT), 2));
    });
}
