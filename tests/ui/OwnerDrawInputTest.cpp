// Owner-drawn controls that are played on, on whichever backend instantiates
// the suite: an owner-drawn static with SS_NOTIFY sends its dialog NM_CLICK
// with the point in its own pixels, one with WS_TABSTOP is a tab stop that
// sends NM_KEYDOWN for the keys it takes and is drawn with ODS_FOCUS while
// it has the focus; a plain one stays out of the way of both.

#include "OwnerDrawInputTest.h"
#include "OneTemplateResources.h"

#include "framework/Afx.h"
#include "framework/DC.h"
#include "framework/Dialog.h"
#include "framework/WindowStyles.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kTemplateId = 9311;
constexpr int kBeforeId = 1311;
constexpr int kBoardId = 1312;
constexpr int kPictureId = 1313;
constexpr int kAfterId = 1314;

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

constexpr DialogItemTemplate kItems[] = {
    {.id = kBeforeId,
     .kind = ControlKind::Button,
     .style = kChild | BS_PUSHBUTTON | WS_TABSTOP,
     .x = 7,
     .y = 7,
     .cx = 50,
     .cy = 14,
     .text = "Before",
     .accessibleName = ""},
    {.id = kBoardId,
     .kind = ControlKind::Static,
     .style = kChild | SS_OWNERDRAW | SS_NOTIFY | WS_TABSTOP,
     .x = 7,
     .y = 26,
     .cx = 120,
     .cy = 80,
     .text = "",
     .accessibleName = "Test board"},
    {.id = kPictureId,
     .kind = ControlKind::Static,
     .style = kChild | SS_OWNERDRAW,
     .x = 132,
     .y = 26,
     .cx = 40,
     .cy = 40,
     .text = "",
     .accessibleName = "Test picture"},
    {.id = kAfterId,
     .kind = ControlKind::Button,
     .style = kChild | BS_PUSHBUTTON | WS_TABSTOP,
     .x = 7,
     .y = 112,
     .cx = 50,
     .cy = 14,
     .text = "After",
     .accessibleName = ""},
};

constexpr DialogTemplate kTemplate{
    .id = kTemplateId,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .cx = 180,
    .cy = 132,
    .caption = "Owner-drawn input test",
    .items = kItems,
};

const OneTemplateResources kResources(kTemplate);

}  // namespace

// A dialog whose table notes every click and key its controls report, and
// the state each control was last drawn in.
class BoardDialog : public CDialog {
public:
    BoardDialog() : CDialog(kTemplateId) {}

    struct Seen {
        UINT id;
        UINT code;
        HWND from;
        POINT pt;
        UINT key;
    };
    std::vector<Seen> seen;
    int boardDraws = 0;
    UINT boardState = 0;
    int pictureDraws = 0;
    UINT pictureState = 0;

    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            OnMessage<&BoardDialog::OnDrawItem>(WM_DRAWITEM),
            OnNotify<&BoardDialog::OnClick>(NM_CLICK, kBoardId),
            OnNotify<&BoardDialog::OnKey>(NM_KEYDOWN, kBoardId),
            OnNotify<&BoardDialog::OnClick>(NM_CLICK, kPictureId),
            OnNotify<&BoardDialog::OnKey>(NM_KEYDOWN, kPictureId),
        };
        static const MessageMap map{&CDialog::GetThisMessageMap, entries};
        return &map;
    }

    BOOL OnDrawItem(UINT id, LPARAM lParam)
    {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CDC dc(item.hDC);
        dc.FillSolidRect(item.rcItem, RGB(255, 255, 255));
        if (item.itemState & ODS_FOCUS) {
            RECT inside = item.rcItem;
            inside.left += 2;
            inside.top += 2;
            inside.right -= 2;
            inside.bottom -= 2;
            dc.DrawFocusRect(inside);
        }
        if (id == kBoardId) {
            ++boardDraws;
            boardState = item.itemState;
        } else {
            ++pictureDraws;
            pictureState = item.itemState;
        }
        return TRUE;
    }
    void OnClick(const NMMOUSE& click)
    {
        seen.push_back(
            {static_cast<UINT>(click.hdr.idFrom), click.hdr.code, click.hdr.hwndFrom, click.pt, 0});
    }
    void OnKey(const NMKEY& key)
    {
        seen.push_back({static_cast<UINT>(key.hdr.idFrom), key.hdr.code, key.hdr.hwndFrom, {}, key.nVKey});
    }
};

void OwnerDrawInputTest::SetUp()
{
    m_harness = &GetParam()();
    m_backend = &m_harness->Install();
}

bool OwnerDrawInputTest::WaitFor(const std::function<bool()>& condition)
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

bool OwnerDrawInputTest::Focus(HWND window)
{
    m_backend->SetFocus(window);
    return WaitFor([&] { return m_backend->GetFocus() == window; });
}

void OwnerDrawInputTest::WithDialog(BoardDialog& dialog, const std::function<void()>& check)
{
    const HWND hWnd =
        m_backend->CreateDialogWindow(kTemplate, nullptr, kResources, AfxDialogCreationParam(&dialog));
    ASSERT_NE(hWnd, nullptr);
    m_backend->ShowWindow(hWnd, SW_SHOWNORMAL);
    m_harness->Activate(hWnd);
    EXPECT_TRUE(WaitFor([&] { return dialog.boardDraws > 0 && dialog.pictureDraws > 0; })) << "not drawn";
    if (dialog.boardDraws > 0) {
        check();
    }
    dialog.DestroyWindow();
    m_harness->ProcessEvents();
}

// Each click reaches the dialog's table as NM_CLICK from the control, at the
// point clicked in the control's own pixels, and gives it the focus.
TEST_P(OwnerDrawInputTest, ClicksReachTheDialogWithTheirPoint)
{
    BoardDialog dialog;
    WithDialog(dialog, [&] {
        const HWND board = m_backend->GetDlgItem(dialog.m_hWnd, kBoardId);
        const RECT area = m_backend->GetClientRect(board);
        ASSERT_GT(area.right, 60);
        ASSERT_GT(area.bottom, 40);
        const POINT points[] = {{3, 4}, {area.right - 1, area.bottom - 1}, {area.right / 2, 9}, {0, 1}};
        for (const POINT point : points) {
            m_harness->ClickAt(board, point);
        }
        ASSERT_TRUE(WaitFor([&] { return dialog.seen.size() >= std::size(points); }))
            << dialog.seen.size() << " clicks seen";
        ASSERT_EQ(dialog.seen.size(), std::size(points));
        for (std::size_t i = 0; i < std::size(points); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(dialog.seen[i].id, static_cast<UINT>(kBoardId));
            EXPECT_EQ(dialog.seen[i].code, NM_CLICK);
            EXPECT_EQ(dialog.seen[i].from, board);
            EXPECT_EQ(dialog.seen[i].pt.x, points[i].x);
            EXPECT_EQ(dialog.seen[i].pt.y, points[i].y);
        }
        EXPECT_TRUE(WaitFor([&] { return m_backend->GetFocus() == board; })) << "the click left the focus";
    });
}

// With the focus, each key it takes reaches the table as NM_KEYDOWN with its
// virtual-key code, in order; Tab still moves the focus on and is not one.
TEST_P(OwnerDrawInputTest, KeysReachTheDialogWhileItHasTheFocus)
{
    struct Press {
        Key key;
        UINT vk;
    };
    const Press presses[] = {
        {Key::Left, VK_LEFT},   {Key::Right, VK_RIGHT}, {Key::Up, VK_UP},   {Key::Down, VK_DOWN},
        {Key::Space, VK_SPACE}, {Key::Home, VK_HOME},   {Key::End, VK_END}, {Key::Right, VK_RIGHT},
    };
    BoardDialog dialog;
    WithDialog(dialog, [&] {
        const HWND board = m_backend->GetDlgItem(dialog.m_hWnd, kBoardId);
        ASSERT_TRUE(Focus(board));
        for (const Press& press : presses) {
            m_harness->PressKey(board, press.key);
        }
        ASSERT_TRUE(WaitFor([&] { return dialog.seen.size() >= std::size(presses); }))
            << dialog.seen.size() << " keys seen";
        ASSERT_EQ(dialog.seen.size(), std::size(presses));
        for (std::size_t i = 0; i < std::size(presses); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(dialog.seen[i].id, static_cast<UINT>(kBoardId));
            EXPECT_EQ(dialog.seen[i].code, NM_KEYDOWN);
            EXPECT_EQ(dialog.seen[i].from, board);
            EXPECT_EQ(dialog.seen[i].key, presses[i].vk);
        }
        m_harness->PressKey(board, Key::Tab);
        const HWND after = m_backend->GetDlgItem(dialog.m_hWnd, kAfterId);
        EXPECT_TRUE(WaitFor([&] { return m_backend->GetFocus() == after; })) << "Tab did not move on";
        EXPECT_EQ(dialog.seen.size(), std::size(presses));
    });
}

// Tab reaches the playable control in template order and passes over the
// plain one, which takes no focus, and whose clicks nobody hears of.
TEST_P(OwnerDrawInputTest, OnlyThePlayableControlIsATabStop)
{
    BoardDialog dialog;
    WithDialog(dialog, [&] {
        const HWND before = m_backend->GetDlgItem(dialog.m_hWnd, kBeforeId);
        const HWND board = m_backend->GetDlgItem(dialog.m_hWnd, kBoardId);
        const HWND picture = m_backend->GetDlgItem(dialog.m_hWnd, kPictureId);
        const HWND after = m_backend->GetDlgItem(dialog.m_hWnd, kAfterId);
        ASSERT_TRUE(Focus(before));
        m_harness->PressKey(before, Key::Tab);
        EXPECT_TRUE(WaitFor([&] { return m_backend->GetFocus() == board; })) << "Tab did not reach the board";
        m_harness->PressKey(board, Key::Tab);
        EXPECT_TRUE(WaitFor([&] { return m_backend->GetFocus() == after; }))
            << "Tab did not pass the picture";
        m_harness->ClickAt(picture, {5, 5});
        m_harness->ProcessEvents();
        EXPECT_NE(m_backend->GetFocus(), picture);
        EXPECT_TRUE(dialog.seen.empty()) << dialog.seen.size() << " notifications from the picture";
    });
}

// The control is drawn again as the focus comes and goes, with ODS_FOCUS
// while it has it and without once it has gone; the plain one never has it.
TEST_P(OwnerDrawInputTest, TheFocusIsDrawnByTheOwner)
{
    BoardDialog dialog;
    WithDialog(dialog, [&] {
        const HWND before = m_backend->GetDlgItem(dialog.m_hWnd, kBeforeId);
        const HWND board = m_backend->GetDlgItem(dialog.m_hWnd, kBoardId);
        ASSERT_TRUE(Focus(before));
        m_harness->ProcessEvents();
        EXPECT_FALSE(dialog.boardState & ODS_FOCUS);
        int draws = dialog.boardDraws;
        ASSERT_TRUE(Focus(board));
        EXPECT_TRUE(WaitFor([&] { return dialog.boardDraws > draws && (dialog.boardState & ODS_FOCUS); }))
            << "not drawn with the focus";
        // What the owner drew with it is on the screen: the style's focus
        // mark leaves the ground somewhere inside the control.
        const CapturedImage image = m_harness->Capture(board);
        ASSERT_GT(image.width, 8);
        bool marked = false;
        for (int y = 0; y < image.height && !marked; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y) != RGB(255, 255, 255)) {
                    marked = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(marked) << "no focus mark drawn";
        draws = dialog.boardDraws;
        ASSERT_TRUE(Focus(before));
        EXPECT_TRUE(WaitFor([&] { return dialog.boardDraws > draws && !(dialog.boardState & ODS_FOCUS); }))
            << "not drawn again without the focus";
        EXPECT_FALSE(dialog.pictureState & ODS_FOCUS);
    });
}
