// The chord diagram window without a window system: a recording backend
// stands in for one, so that what the window draws, writes and shows can be
// compared shape by shape.

#include "ui/ChordDiagramDlg.h"
#include "chords/DiagramSpeech.h"
#include "chords/FinderView.h"
#include "framework/Afx.h"
#include "res/DialogTemplates.h"
#include "res/FretloreResources.h"
#include "res/ResourceIds.h"
#include "sound/output/SoundOutput.h"
#include "tests/ui/StubBackend.h"
#include "ui/DiagramPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

constexpr COLORREF kInk = RGB(10, 20, 30);
constexpr COLORREF kPaper = RGB(250, 240, 230);

// One drawing call as the backend received it.
struct PaintedLine {
    POINT from;
    POINT to;
    PenStyle pen;
};
struct PaintedEllipse {
    RECT box;
    PenStyle pen;
    BrushStyle brush;
};
struct PaintedRoundRect {
    RECT box;
    POINT corner;
    BrushStyle brush;
};
struct PaintedRect {
    RECT box;
    COLORREF color;
};
struct PaintedText {
    POINT at;
    UINT align;
    std::string text;
    FontStyle font;
    COLORREF color;
};
// In the order of DiagramShape's kinds, so that a call and its shape share an index.
using PaintCall = std::variant<PaintedLine, PaintedEllipse, PaintedRoundRect, PaintedText, PaintedRect>;

// A window system made of records: dialogs and controls are numbered
// handles with texts, check states and visibility; painting is written down.
class RecordingBackend : public StubBackend {
public:
    struct Window {
        HWND parent = nullptr;
        int id = 0;
        std::string text;
        std::string description;
        std::string toolTip;
        WPARAM check = BST_UNCHECKED;
        bool visible = false;
        bool enabled = true;
        int lastShow = -1;
        int invalidated = 0;
        int textsSet = 0;  // WM_SETTEXT received
        RECT frame{0, 0, 300, 200};
        std::vector<std::string> items;  // a drop-down list's
        int selection = -1;
        std::vector<std::string> announced;  // what a screen reader was told, in order
    };

    std::map<HWND, Window> windows;
    std::vector<PaintCall> painted;
    std::vector<RECT> focusRects;
    HWND focus = nullptr;

    HWND Make(HWND parent, int id)
    {
        const HWND hWnd = reinterpret_cast<HWND>(++m_next);
        Window& w = windows[hWnd];
        w.parent = parent;
        w.id = id;
        return hWnd;
    }

    void SetDispatcher(MessageDispatcher dispatcher) override { m_dispatch = dispatcher; }
    HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND, const ResourceSource&,
                            LPARAM initParam) override
    {
        const HWND dialog = Make(nullptr, 0);
        windows[dialog].text = std::string(tmpl.caption);
        for (const DialogItemTemplate& item : tmpl.items) {
            windows[Make(dialog, item.id)].text = std::string(item.text);
        }
        m_dispatch(dialog, WM_INITDIALOG, 0, initParam);
        return dialog;
    }
    void DestroyWindow(HWND hWnd) override
    {
        m_dispatch(hWnd, WM_DESTROY, 0, 0);
        m_dispatch(hWnd, WM_NCDESTROY, 0, 0);
        std::erase_if(windows, [hWnd](const auto& w) { return w.first == hWnd || w.second.parent == hWnd; });
    }
    int RunModalLoop(HWND) override { return 0; }
    void ShowWindow(HWND hWnd, int command) override
    {
        windows[hWnd].visible = command != SW_HIDE;
        windows[hWnd].lastShow = command;
    }
    bool IsWindowVisible(HWND hWnd) const override { return windows.at(hWnd).visible; }
    void EnableWindow(HWND hWnd, bool enable) override { windows[hWnd].enabled = enable; }
    bool IsWindowEnabled(HWND hWnd) const override { return windows.at(hWnd).enabled; }
    RECT GetWindowRect(HWND hWnd) const override { return windows.at(hWnd).frame; }
    RECT GetClientRect(HWND hWnd) const override
    {
        const RECT& frame = windows.at(hWnd).frame;
        return {0, 0, frame.right - frame.left, frame.bottom - frame.top};
    }
    void MoveWindow(HWND hWnd, POINT topLeft) override
    {
        RECT& frame = windows[hWnd].frame;
        frame = {topLeft.x, topLeft.y, topLeft.x + frame.right - frame.left,
                 topLeft.y + frame.bottom - frame.top};
    }
    HWND GetDlgItem(HWND hDlg, int id) const override
    {
        for (const auto& [hWnd, w] : windows) {
            if (w.parent == hDlg && w.id == id) {
                return hWnd;
            }
        }
        return nullptr;
    }
    int GetDlgCtrlID(HWND hWnd) const override { return windows.at(hWnd).id; }
    HWND GetParent(HWND hWnd) const override { return windows.at(hWnd).parent; }
    HWND GetFocus() const override { return focus; }
    void SetFocus(HWND hWnd) override { focus = hWnd; }
    LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        Window& w = windows[hWnd];
        switch (message) {
        case WM_SETTEXT:
            w.text = reinterpret_cast<const char*>(lParam);
            ++w.textsSet;
            return TRUE;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w.text.size());
        case WM_GETTEXT: {
            const std::size_t n = std::min(w.text.size(), static_cast<std::size_t>(wParam) - 1);
            std::copy_n(w.text.data(), n, reinterpret_cast<char*>(lParam));
            reinterpret_cast<char*>(lParam)[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case BM_GETCHECK:
            return static_cast<LRESULT>(w.check);
        case BM_SETCHECK:
            w.check = wParam;
            return 0;
        case CB_ADDSTRING:
            w.items.emplace_back(reinterpret_cast<const char*>(lParam));
            return static_cast<LRESULT>(w.items.size() - 1);
        case CB_GETCOUNT:
            return static_cast<LRESULT>(w.items.size());
        case CB_GETCURSEL:
            return w.selection;
        case CB_SETCURSEL:
            w.selection =
                static_cast<int>(wParam) < static_cast<int>(w.items.size()) ? static_cast<int>(wParam) : -1;
            return w.selection;
        default:
            return 0;
        }
    }
    int GetMenuItemCount(HMENU) const override { return 0; }
    void SetAccessibleDescription(HWND hWnd, const std::string& text) override
    {
        windows[hWnd].description = text;
    }
    void SetToolTip(HWND hWnd, const std::string& text) override { windows[hWnd].toolTip = text; }
    void AnnounceChange(HWND hWnd, const std::string& text) override
    {
        windows[hWnd].description = text;
        windows[hWnd].announced.push_back(text);
    }
    void InvalidateRect(HWND hWnd) override { ++windows[hWnd].invalidated; }
    COLORREF GetSysColor(int index) const override { return index == COLOR_WINDOW ? kPaper : kInk; }

    void PaintLine(HDC, POINT from, POINT to, const PenStyle& pen) override
    {
        painted.push_back(PaintedLine{from, to, pen});
    }
    void PaintEllipse(HDC, const RECT& box, const PenStyle& pen, const BrushStyle& brush) override
    {
        painted.push_back(PaintedEllipse{box, pen, brush});
    }
    void PaintRoundRect(HDC, const RECT& box, POINT corner, const PenStyle&, const BrushStyle& brush) override
    {
        painted.push_back(PaintedRoundRect{box, corner, brush});
    }
    void PaintFocusRect(HDC, const RECT& box) override { focusRects.push_back(box); }
    void PaintRect(HDC, const RECT& box, COLORREF color) override
    {
        painted.push_back(PaintedRect{box, color});
    }
    void PaintText(HDC, POINT at, UINT align, std::string_view text, const FontStyle& font,
                   COLORREF color) override
    {
        painted.push_back(PaintedText{at, align, std::string(text), font, color});
    }

    // Posted from any thread; delivered only by DeliverPosted, as an event
    // loop would, to windows still there.
    bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const std::lock_guard lock(m_postMutex);
        m_posted.push_back({hWnd, message, wParam, lParam});
        m_postCame.notify_all();
        return true;
    }
    // Waits up to `limit` for something posted, then delivers all that was;
    // how many.
    int DeliverPosted(std::chrono::milliseconds limit = std::chrono::milliseconds(0))
    {
        std::vector<Posted> posted;
        {
            std::unique_lock lock(m_postMutex);
            m_postCame.wait_for(lock, limit, [this] { return !m_posted.empty(); });
            posted.swap(m_posted);
        }
        for (const Posted& p : posted) {
            if (windows.contains(p.hWnd)) {
                m_dispatch(p.hWnd, p.message, p.wParam, p.lParam);
            }
        }
        return static_cast<int>(posted.size());
    }

private:
    struct Posted {
        HWND hWnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    MessageDispatcher m_dispatch = nullptr;
    std::uintptr_t m_next = 0x1000;
    std::mutex m_postMutex;
    std::condition_variable m_postCame;
    std::vector<Posted> m_posted;
};

// A sound question that the test answers when it likes, or never, each time
// from a thread of its own as the sound output does.
class LateSoundQuestion {
public:
    using Answered = std::function<void(const std::string&)>;

    CChordDiagramDlg::SoundQuestion Asker()
    {
        return [this](Answered answered) { m_asked.push_back(std::move(answered)); };
    }
    int Asked() const { return static_cast<int>(m_asked.size()); }
    // Answers question `index` (from 0) with `reason`.
    void Answer(int index, const std::string& reason)
    {
        Answered answered = std::move(m_asked.at(static_cast<std::size_t>(index)));
        std::thread([&answered, &reason] { answered(reason); }).join();
    }

private:
    std::vector<Answered> m_asked;
};

HDC SomeDC()
{
    static int dc;
    return reinterpret_cast<HDC>(&dc);
}

template <typename T>
std::vector<T> Only(const std::vector<PaintCall>& calls)
{
    std::vector<T> found;
    for (const PaintCall& call : calls) {
        if (const T* c = std::get_if<T>(&call)) {
            found.push_back(*c);
        }
    }
    return found;
}

bool Inside(POINT p, const RECT& r)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

class ChordDiagramDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxWinInit(&m_module);
        AfxSetBackend(&m_backend);
    }
    void TearDown() override { AfxSetBackend(nullptr); }

    std::vector<PaintCall> Paint(const ChordDiagram& diagram, const RECT& box)
    {
        m_backend.painted.clear();
        CDC dc(SomeDC());
        PaintChordDiagram(dc, box, diagram);
        return m_backend.painted;
    }

    // What WM_DRAWITEM makes the window draw into a control of 120 x 120.
    std::vector<PaintCall> DrawItem(CChordDiagramDlg& dlg)
    {
        m_backend.painted.clear();
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_STATIC;
        item.CtlID = IDC_DIAGRAM;
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = Control(dlg, IDC_DIAGRAM);
        item.hDC = SomeDC();
        item.rcItem = RECT{0, 0, 120, 120};
        AfxSendMessage(dlg.m_hWnd, WM_DRAWITEM, IDC_DIAGRAM, reinterpret_cast<LPARAM>(&item));
        return m_backend.painted;
    }

    HWND Control(const CChordDiagramDlg& dlg, int id) const { return m_backend.GetDlgItem(dlg.m_hWnd, id); }
    RecordingBackend::Window& Window(const CChordDiagramDlg& dlg, int id)
    {
        return m_backend.windows[Control(dlg, id)];
    }
    void Click(CChordDiagramDlg& dlg, int id)
    {
        AfxSendMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Control(dlg, id)));
    }
    // Picks item `position` of drop-down list `id`, as a user does.
    void Pick(CChordDiagramDlg& dlg, int id, int position)
    {
        Window(dlg, id).selection = position;
        AfxSendMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Control(dlg, id)));
    }
    // Types `text` into the shape box: the box reports the change.
    void Type(CChordDiagramDlg& dlg, const std::string& text)
    {
        Window(dlg, IDC_SHAPE).text = text;
        AfxSendMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SHAPE, EN_CHANGE),
                       reinterpret_cast<LPARAM>(Control(dlg, IDC_SHAPE)));
    }
    // Presses `key` on the diagram, which has the focus.
    void PressOnDiagram(CChordDiagramDlg& dlg, UINT key)
    {
        NMKEY notification;
        notification.hdr.hwndFrom = Control(dlg, IDC_DIAGRAM);
        notification.hdr.idFrom = IDC_DIAGRAM;
        notification.hdr.code = NM_KEYDOWN;
        notification.nVKey = key;
        AfxSendMessage(dlg.m_hWnd, WM_NOTIFY, IDC_DIAGRAM, reinterpret_cast<LPARAM>(&notification));
    }
    // A click on the diagram (a control of 300 x 200) in the middle of `spot`.
    void ClickOnDiagram(CChordDiagramDlg& dlg, DiagramSpot spot)
    {
        const RECT box = DiagramSpotBox(RECT{0, 0, 300, 200}, dlg.Diagram().grid, spot);
        ASSERT_GT(box.right, box.left);
        ClickOnDiagram(dlg, POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    }
    void ClickOnDiagram(CChordDiagramDlg& dlg, POINT at)
    {
        NMMOUSE notification;
        notification.hdr.hwndFrom = Control(dlg, IDC_DIAGRAM);
        notification.hdr.idFrom = IDC_DIAGRAM;
        notification.hdr.code = NM_CLICK;
        notification.pt = at;
        AfxSendMessage(dlg.m_hWnd, WM_NOTIFY, IDC_DIAGRAM, reinterpret_cast<LPARAM>(&notification));
    }
    static int Preset(const std::string& name)
    {
        const std::vector<Tuning>& presets = TuningPresets();
        for (std::size_t i = 0; i < presets.size(); ++i) {
            if (presets[i].name == name) {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << name;
        return 0;
    }

    RecordingBackend m_backend;
    ModuleInstance m_module{"fretlore", &FretloreResources::Get()};
};

// The unit square goes to the largest square that fits the box, centred.
TEST_F(ChordDiagramDlgTest, SquareIsCentredInTheBox)
{
    const struct {
        RECT box;
        RECT square;
    } cases[] = {
        {{0, 0, 100, 100}, {0, 0, 100, 100}},  {{0, 0, 200, 100}, {50, 0, 150, 100}},
        {{0, 0, 100, 160}, {0, 30, 100, 130}}, {{10, 20, 111, 120}, {10, 20, 110, 120}},
        {{5, 5, 5, 50}, {5, 27, 5, 27}},
    };
    for (const auto& c : cases) {
        const RECT square = DiagramSquare(c.box);
        EXPECT_EQ(std::tie(square.left, square.top, square.right, square.bottom),
                  std::tie(c.square.left, c.square.top, c.square.right, c.square.bottom))
            << c.box.left << "," << c.box.top << " " << c.box.right << "," << c.box.bottom;
    }
}

// The window goes to the main window's right, top edges level; where the
// screen has no room there, to its left, else under or above it; only where
// there is no room anywhere does it cover the main window, as little of it
// as it can.
TEST_F(ChordDiagramDlgTest, PlacedBesideTheOwner)
{
    const RECT screen{0, 0, 1024, 768};
    const RECT window{0, 0, 300, 250};
    const struct {
        const char* name;
        RECT owner;
        RECT workArea;
        POINT at;
    } cases[] = {
        {"room at the right", {100, 100, 400, 350}, screen, {408, 100}},
        {"no room at the right", {600, 100, 900, 350}, screen, {292, 100}},
        {"no room either side", {200, 0, 1000, 300}, screen, {200, 308}},
        {"no room either side, low", {200, 468, 1000, 768}, screen, {200, 210}},
        {"no room either side, nor above or below: least over it, along its bottom",
         {200, 100, 1000, 600},
         screen,
         {200, 518}},
        {"low on the screen", {100, 600, 400, 850}, screen, {408, 518}},
        {"above the work area", {100, -50, 400, 200}, {0, 30, 1024, 768}, {408, 30}},
        {"work area unknown", {900, 700, 1200, 950}, {}, {1208, 700}},
    };
    for (const auto& c : cases) {
        const POINT at = CChordDiagramDlg::PlaceBeside(c.owner, window, c.workArea);
        EXPECT_EQ(std::tie(at.x, at.y), std::tie(c.at.x, c.at.y)) << c.name;
    }
}

// Where no place leaves the whole main window in view, the window goes
// against an edge of the screen: over none of the tab boxes and buttons while
// some place is clear of them, and over as little of the lists as it can.
TEST_F(ChordDiagramDlgTest, PlacedClearOfWhatTheUserNeeds)
{
    const RECT screen{0, 0, 1000, 800};
    // A main window with no room on any side for the window, its lists at its
    // left, its tab boxes at its right and its buttons under those.
    const RECT main{250, 200, 750, 600};
    // The same, taller: more of it under the lists.
    const RECT tallMain{250, 200, 750, 640};
    const RECT lists{300, 250, 450, 500};
    const RECT tabs{500, 250, 700, 500};
    const RECT buttons{500, 520, 700, 580};
    const auto area = [](const RECT& a, const RECT& b) {
        return std::max(0L, static_cast<long>(std::min(a.right, b.right) - std::max(a.left, b.left))) *
               std::max(0L, static_cast<long>(std::min(a.bottom, b.bottom) - std::max(a.top, b.top)));
    };
    const struct {
        const char* name;
        RECT owner;
        RECT window;
        CChordDiagramDlg::OwnerParts parts;
        bool overKeep;
        long overLists;     // at most
        const char* edges;  // edges of the screen it must touch: "r", "b"
    } cases[] = {
        {"clear of all of them under the lists",
         main,
         {0, 0, 400, 300},
         {{lists}, {tabs, buttons}},
         false,
         0,
         "b"},
        {"clear of the caption, where that covers more of the main window",
         tallMain,
         {0, 0, 400, 250},
         {{lists}, {tabs, RECT{500, 520, 700, 580}}},
         false,
         0,
         "b"},
        {"over the lists rather than the tab boxes",
         main,
         {0, 0, 400, 300},
         {{RECT{300, 250, 450, 590}}, {RECT{500, 250, 700, 590}}},
         false,
         150 * 340,
         ""},
        {"over the tab boxes where every place is, at the edge farthest from the lists",
         main,
         {0, 0, 600, 700},
         {{lists}, {tabs, buttons}},
         true,
         50 * 250,
         "r"},
    };
    for (const auto& c : cases) {
        const POINT at = CChordDiagramDlg::PlaceBeside(c.owner, c.window, screen, c.parts);
        const RECT placed{at.x, at.y, at.x + c.window.right, at.y + c.window.bottom};
        long overKeep = 0;
        for (const RECT& part : c.parts.keep) {
            overKeep += area(placed, part);
        }
        long overLists = 0;
        for (const RECT& part : c.parts.lists) {
            overLists += area(placed, part);
        }
        EXPECT_EQ(overKeep > 0, c.overKeep) << c.name;
        EXPECT_LE(overLists, c.overLists) << c.name;
        EXPECT_GT(area(placed, c.owner), 0) << c.name;
        const std::string edges = c.edges;
        if (edges.find('r') != std::string::npos) {
            EXPECT_EQ(placed.right, screen.right) << c.name;
        }
        if (edges.find('b') != std::string::npos) {
            EXPECT_EQ(placed.bottom, screen.bottom) << c.name;
        }
        EXPECT_TRUE(placed.left >= screen.left && placed.top >= screen.top && placed.right <= screen.right &&
                    placed.bottom <= screen.bottom)
            << c.name;
    }
}

// Opened from the main window, the window stands beside it.
TEST_F(ChordDiagramDlgTest, OpensBesideItsOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.Attach(m_backend.Make(nullptr, 0)));
    m_backend.windows[owner.m_hWnd].frame = RECT{100, 100, 400, 350};
    CChordDiagramDlg dlg;
    ASSERT_TRUE(dlg.Open(&owner));
    const RECT frame = m_backend.windows[dlg.m_hWnd].frame;
    EXPECT_EQ(frame.left, 408);
    EXPECT_EQ(frame.top, 100);
    dlg.DestroyWindow();
    owner.Detach();
}

// The box is filled in the window colour first; then every shape, in order,
// lands inside the square, in the style's colours.
TEST_F(ChordDiagramDlgTest, PaintsEveryShapeInTheSquare)
{
    const ChordDiagram c = MakeChordDiagram("C", "x32010", Handedness::Right);
    ASSERT_TRUE(c.drawn);
    const RECT box{0, 0, 300, 200};
    const RECT square = DiagramSquare(box);
    const std::vector<PaintCall> calls = Paint(c, box);
    ASSERT_EQ(calls.size(), c.shapes.size() + 1);
    const auto* fill = std::get_if<PaintedRect>(&calls.front());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->color, kPaper);
    EXPECT_EQ(fill->box.right, 300);
    for (std::size_t i = 0; i < c.shapes.size(); ++i) {
        const PaintCall& call = calls[i + 1];
        EXPECT_EQ(call.index(), c.shapes[i].index()) << i;  // one call per shape, of its own kind
        if (const auto* line = std::get_if<PaintedLine>(&call)) {
            EXPECT_TRUE(Inside(line->from, square) && Inside(line->to, square)) << i;
            EXPECT_EQ(line->pen.color, kInk);
            EXPECT_GE(line->pen.width, 1);
        } else if (const auto* dot = std::get_if<PaintedEllipse>(&call)) {
            const auto& shape = std::get<DiagramCircle>(c.shapes[i]);
            EXPECT_EQ(dot->brush.visible, shape.filled) << i;
            EXPECT_EQ(dot->pen.visible, !shape.filled) << i;
            EXPECT_TRUE(Inside({dot->box.left, dot->box.top}, square)) << i;
        } else if (const auto* text = std::get_if<PaintedText>(&call)) {
            const auto& shape = std::get<DiagramText>(c.shapes[i]);
            EXPECT_EQ(text->text, shape.text);
            EXPECT_EQ(text->color, shape.light ? kPaper : kInk) << shape.text;
            EXPECT_EQ(text->align & TA_BASELINE, TA_BASELINE) << shape.text;
            EXPECT_GT(text->font.pixelHeight, 0) << shape.text;
        }
    }
    // C has five sounding strings: a dot for each of its three fretted notes.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const PaintCall& call) {
                                const auto* e = std::get_if<PaintedEllipse>(&call);
                                return e != nullptr && e->brush.visible;
                            }),
              3);
}

// The text anchors become the text alignment's horizontal part.
TEST_F(ChordDiagramDlgTest, TextAnchorsAlign)
{
    const struct {
        TextAnchor anchor;
        UINT align;
    } cases[] = {{TextAnchor::Start, TA_LEFT}, {TextAnchor::Middle, TA_CENTER}, {TextAnchor::End, TA_RIGHT}};
    for (const auto& c : cases) {
        ChordDiagram diagram;
        diagram.shapes = {DiagramText{{0.5, 0.5}, "7fr", c.anchor, 0.1, false}};
        const std::vector<PaintedText> texts = Only<PaintedText>(Paint(diagram, {0, 0, 100, 100}));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].align, c.align | TA_BASELINE);
        EXPECT_EQ(texts[0].at.x, 50);
        EXPECT_EQ(texts[0].font.pixelHeight, 10);
    }
}

// The window opens hidden, is shown without activation, takes no focus, and
// shows the chord it was given: name, notes, tones, spoken form.
TEST_F(ChordDiagramDlgTest, OpensWithoutTheFocusAndShowsTheChord)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("A", "x02220");
    const HWND list = m_backend.Make(nullptr, IDC_LIST_A);
    m_backend.focus = list;
    ASSERT_TRUE(dlg.Open(nullptr));
    ASSERT_NE(dlg.m_hWnd, nullptr);
    EXPECT_EQ(m_backend.windows[dlg.m_hWnd].lastShow, SW_SHOWNOACTIVATE);
    EXPECT_EQ(m_backend.focus, list);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "A");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NOTES).text, "A E A C# E");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_TONES).text, "root A\nthird C#\nfifth E");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, SpokenChord("A", "x02220"));
    // A screen reader hears the name, the notes and the tones too.
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).description, "A");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NOTES).description, "A E A C# E");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_TONES).description, "root A, third C#, fifth E");

    // A pick while it is up shows the new chord and paints it again.
    const int paintsBefore = Window(dlg, IDC_DIAGRAM).invalidated;
    dlg.ShowChord("Bbm", "x13321");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "Bbm");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NOTES).text, "Bb F Bb Db F");
    EXPECT_GT(Window(dlg, IDC_DIAGRAM).invalidated, paintsBefore);

    // Open again brings the same window back.
    const HWND first = dlg.m_hWnd;
    Click(dlg, IDCANCEL);
    EXPECT_FALSE(m_backend.windows[first].visible);
    ASSERT_TRUE(dlg.Open(nullptr));
    EXPECT_EQ(dlg.m_hWnd, first);
    EXPECT_TRUE(m_backend.windows[first].visible);
    EXPECT_EQ(m_backend.focus, list);
}

// Left-handed draws the mirror image: each dot's centre moves to the other
// side of the square; unticked, the picture is as before.
TEST_F(ChordDiagramDlgTest, LeftHandedMirrors)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("C", "x32010");
    ASSERT_TRUE(dlg.Open(nullptr));
    const auto centres = [](const std::vector<PaintCall>& calls) {
        std::vector<int> xs;
        for (const PaintedEllipse& e : Only<PaintedEllipse>(calls)) {
            xs.push_back(e.box.left + e.box.right);  // twice the centre
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    const std::vector<PaintCall> right = DrawItem(dlg);
    ASSERT_FALSE(right.empty());

    Window(dlg, IDC_LEFT_HANDED).check = BST_CHECKED;
    Click(dlg, IDC_LEFT_HANDED);
    EXPECT_TRUE(dlg.IsLeftHanded());
    const std::vector<PaintCall> left = DrawItem(dlg);
    std::vector<int> mirrored;
    for (int twice : centres(right)) {
        mirrored.push_back(2 * 120 - twice);
    }
    std::sort(mirrored.begin(), mirrored.end());
    const std::vector<int> leftCentres = centres(left);
    ASSERT_EQ(leftCentres.size(), mirrored.size());
    for (std::size_t i = 0; i < mirrored.size(); ++i) {
        EXPECT_NEAR(leftCentres[i], mirrored[i], 2) << i;  // rounding to pixels
    }
    EXPECT_NE(leftCentres, centres(right));

    Window(dlg, IDC_LEFT_HANDED).check = BST_UNCHECKED;
    Click(dlg, IDC_LEFT_HANDED);
    EXPECT_FALSE(dlg.IsLeftHanded());
    EXPECT_EQ(centres(DrawItem(dlg)), centres(right));
}

// The choice stays for the run: a window made again shows it ticked.
TEST_F(ChordDiagramDlgTest, LeftHandedOutlivesTheWindow)
{
    CChordDiagramDlg dlg;
    ASSERT_TRUE(dlg.Open(nullptr));
    Window(dlg, IDC_LEFT_HANDED).check = BST_CHECKED;
    Click(dlg, IDC_LEFT_HANDED);
    dlg.DestroyWindow();
    ASSERT_TRUE(dlg.Open(nullptr));
    EXPECT_EQ(Window(dlg, IDC_LEFT_HANDED).check, static_cast<WPARAM>(BST_CHECKED));
    EXPECT_TRUE(dlg.IsLeftHanded());
}

// A tab that cannot be drawn draws words alone, no strings or dots; the
// spoken form is those words.
TEST_F(ChordDiagramDlgTest, UndrawableTabShowsWords)
{
    for (const char* tab : {"", "Error!", "x0222"}) {
        SCOPED_TRACE(tab);
        CChordDiagramDlg dlg;
        dlg.ShowChord("A", tab);
        ASSERT_TRUE(dlg.Open(nullptr));
        const std::vector<PaintCall> calls = DrawItem(dlg);
        EXPECT_TRUE(Only<PaintedLine>(calls).empty());
        EXPECT_TRUE(Only<PaintedEllipse>(calls).empty());
        EXPECT_FALSE(Only<PaintedText>(calls).empty());
        EXPECT_FALSE(dlg.Diagram().drawn);
        EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, dlg.Diagram().problem);
        EXPECT_FALSE(dlg.Diagram().problem.empty());
        EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NOTES).text, "");
    }
}

// Play is offered only where a sound device answers; else it is disabled,
// and the text beside it, its tooltip and its description say why.
TEST_F(ChordDiagramDlgTest, PlayFollowsTheSoundDevice)
{
    CChordDiagramDlg dlg;
    ASSERT_TRUE(dlg.Open(nullptr));
    // The sound output's own question answers on its thread, within its
    // limit on a server's answer.
    EXPECT_EQ(m_backend.DeliverPosted(std::chrono::seconds(20)), 1);
    const std::string reason = SoundUnavailableReason();
    EXPECT_EQ(Window(dlg, IDC_PLAY).enabled, reason.empty());
    EXPECT_EQ(Window(dlg, IDC_PLAY).toolTip, reason);
    EXPECT_EQ(Window(dlg, IDC_PLAY).description, reason);
    EXPECT_EQ(Window(dlg, IDC_PLAY_REASON).text, reason);
}

// The window opens without waiting for the answer: Play is off with no
// reason until it comes, the answer's thread touches no control, and once the
// window has it Play follows it.
TEST_F(ChordDiagramDlgTest, PlayWaitsForALateAnswer)
{
    const struct {
        const char* reason;
        bool enabled;
    } cases[] = {{"", true}, {"No sound device", false}, {"Built without sound", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        LateSoundQuestion question;
        CChordDiagramDlg dlg(nullptr, question.Asker());
        dlg.ShowChord("C", "x32010");
        ASSERT_TRUE(dlg.Open(nullptr));
        ASSERT_EQ(question.Asked(), 1);
        const auto expectPlay = [&](bool enabled, const std::string& reason) {
            EXPECT_EQ(Window(dlg, IDC_PLAY).enabled, enabled);
            EXPECT_EQ(Window(dlg, IDC_PLAY).toolTip, reason);
            EXPECT_EQ(Window(dlg, IDC_PLAY).description, reason);
            EXPECT_EQ(Window(dlg, IDC_PLAY_REASON).text, reason);
            EXPECT_EQ(Window(dlg, IDC_PLAY_REASON).description, reason);
        };
        expectPlay(false, "");
        EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "C");  // the rest did not wait

        question.Answer(0, c.reason);
        expectPlay(false, "");  // answered, but not yet told on the window's thread
        EXPECT_EQ(m_backend.DeliverPosted(), 1);
        expectPlay(c.enabled, c.reason);

        // Closed and opened again, it is the same window: nothing is asked again.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        ASSERT_TRUE(dlg.Open(nullptr));
        EXPECT_EQ(question.Asked(), 1);
        expectPlay(c.enabled, c.reason);
    }
}

// An answer after the window has gone reaches no window, whether the window
// went with its object still there or with it; a window made again asks
// again and takes only its own answer. A question never answered holds
// nothing of the window's.
TEST_F(ChordDiagramDlgTest, AnswerAfterTheWindowHasGone)
{
    LateSoundQuestion question;
    {
        CChordDiagramDlg dlg(nullptr, question.Asker());
        ASSERT_TRUE(dlg.Open(nullptr));
        dlg.DestroyWindow();
        question.Answer(0, "");
        EXPECT_EQ(m_backend.DeliverPosted(), 0);

        ASSERT_TRUE(dlg.Open(nullptr));
        ASSERT_EQ(question.Asked(), 2);
        EXPECT_FALSE(Window(dlg, IDC_PLAY).enabled);
        question.Answer(1, "No sound device");
        EXPECT_EQ(m_backend.DeliverPosted(), 1);
        EXPECT_FALSE(Window(dlg, IDC_PLAY).enabled);
        EXPECT_EQ(Window(dlg, IDC_PLAY_REASON).text, "No sound device");

        dlg.DestroyWindow();
        ASSERT_TRUE(dlg.Open(nullptr));
        EXPECT_EQ(question.Asked(), 3);
    }
    // The object went with its window before these answers.
    question.Answer(2, "");
    EXPECT_EQ(m_backend.DeliverPosted(), 0);
    {
        CChordDiagramDlg never(nullptr, question.Asker());
        ASSERT_TRUE(never.Open(nullptr));
        EXPECT_EQ(question.Asked(), 4);
        EXPECT_FALSE(Window(never, IDC_PLAY).enabled);
        EXPECT_EQ(Window(never, IDC_PLAY_REASON).text, "");
    }
    EXPECT_EQ(m_backend.DeliverPosted(), 0);
}

// A pick gives a label a text only where its text changes: a label set to
// what it shows is drawn again for nothing.
TEST_F(ChordDiagramDlgTest, PickSetsOnlyTheTextsThatChange)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("C", "x32010");
    ASSERT_TRUE(dlg.Open(nullptr));
    const int labels[] = {IDC_DIAGRAM_NAME, IDC_DIAGRAM_NOTES, IDC_DIAGRAM_TONES, IDC_SHAPE_NAMES,
                          IDC_VOICING_POSITION};
    std::map<int, std::string> before;
    for (const int id : labels) {
        before[id] = Window(dlg, id).text;
        Window(dlg, id).textsSet = 0;
    }
    dlg.ShowChord("C", "x32010");  // the same chord again: nothing to write
    for (const int id : labels) {
        EXPECT_EQ(Window(dlg, id).textsSet, 0) << id;
        EXPECT_EQ(Window(dlg, id).text, before[id]) << id;
    }
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "C");

    dlg.ShowChord("Cm", "x31013");  // another name, notes and tones; still no typed shape
    for (const int id : {IDC_DIAGRAM_NAME, IDC_DIAGRAM_NOTES, IDC_DIAGRAM_TONES}) {
        EXPECT_EQ(Window(dlg, id).textsSet, 1) << id;
        EXPECT_NE(Window(dlg, id).text, before[id]) << id;
    }
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "Cm");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).description, "Cm");  // heard as it is shown
    EXPECT_EQ(Window(dlg, IDC_SHAPE_NAMES).textsSet, 0);
    EXPECT_EQ(Window(dlg, IDC_SHAPE_NAMES).text, "");
}

// The lists hold Standard and then the presets, and None and the frets 1 to
// 12; the window opens on Standard without a capo, at voicing 1 of many.
TEST_F(ChordDiagramDlgTest, OpensOnStandardTuningAtTheBundledTab)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("C", "x32010");
    ASSERT_TRUE(dlg.Open(nullptr));
    std::vector<std::string> tunings;
    for (const Tuning& tuning : TuningPresets()) {
        tunings.push_back(tuning.name);
    }
    EXPECT_EQ(Window(dlg, IDC_TUNING).items, tunings);
    EXPECT_EQ(Window(dlg, IDC_TUNING).items.front(), "Standard");
    EXPECT_EQ(Window(dlg, IDC_TUNING).selection, 0);
    const std::vector<std::string> capos = {"None", "1", "2", "3",  "4",  "5", "6",
                                            "7",    "8", "9", "10", "11", "12"};
    EXPECT_EQ(Window(dlg, IDC_CAPO).items, capos);
    EXPECT_EQ(Window(dlg, IDC_CAPO).selection, 0);
    ASSERT_GT(dlg.VoicingCount(), 10);
    EXPECT_EQ(Window(dlg, IDC_VOICING_POSITION).text, "1 of " + std::to_string(dlg.VoicingCount()));
    EXPECT_TRUE(Window(dlg, IDC_PREVIOUS).enabled);
    EXPECT_TRUE(Window(dlg, IDC_NEXT).enabled);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "C");
    EXPECT_EQ(dlg.View().strings, (std::vector<int>{TabString::kMuted, 48, 52, 55, 60, 64}));
}

// Next and Previous step through the voicings and round from the last to the
// first; each step draws and says the voicing it shows; a pick starts again
// at voicing 1.
TEST_F(ChordDiagramDlgTest, StepsThroughTheVoicings)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("F", "133211");
    ASSERT_TRUE(dlg.Open(nullptr));
    const int count = dlg.VoicingCount();
    ASSERT_GT(count, 2);
    const std::string first = Window(dlg, IDC_DIAGRAM).description;
    Click(dlg, IDC_NEXT);
    EXPECT_EQ(dlg.VoicingIndex(), 1);
    EXPECT_EQ(Window(dlg, IDC_VOICING_POSITION).text, "2 of " + std::to_string(count));
    EXPECT_NE(Window(dlg, IDC_DIAGRAM).description, first);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, dlg.View().spoken);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NOTES).text, dlg.View().notes);
    EXPECT_FALSE(DrawItem(dlg).empty());
    Click(dlg, IDC_PREVIOUS);
    Click(dlg, IDC_PREVIOUS);
    EXPECT_EQ(Window(dlg, IDC_VOICING_POSITION).text, std::to_string(count) + " of " + std::to_string(count));
    Click(dlg, IDC_NEXT);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, first);
    Click(dlg, IDC_NEXT);
    dlg.ShowChord("G", "320003");
    EXPECT_EQ(dlg.VoicingIndex(), 0);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, SpokenChord("G", "320003"));
}

// A tuning or a capo finds the voicings again, from voicing 1; the picture,
// the words and what Play sounds follow; a capo names the shape and what
// sounds; a pick keeps the tuning and the capo.
TEST_F(ChordDiagramDlgTest, TuningAndCapoFollow)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("D", "xx0232");
    ASSERT_TRUE(dlg.Open(nullptr));
    Click(dlg, IDC_NEXT);
    Pick(dlg, IDC_TUNING, Preset("DADGAD"));
    EXPECT_EQ(dlg.VoicingIndex(), 0);
    const ChordVoicings dadgad = FindChordVoicings("D", "xx0232", TuningPresets()[Preset("DADGAD")], 0);
    ASSERT_GT(dadgad.Count(), 0);
    EXPECT_EQ(dlg.VoicingCount(), dadgad.Count());
    EXPECT_EQ(Window(dlg, IDC_VOICING_POSITION).text, "1 of " + std::to_string(dadgad.Count()));
    const FinderView view = ViewOfVoicing(dadgad, 0, Handedness::Right);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NOTES).text, view.notes);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, view.spoken);
    EXPECT_EQ(dlg.View().strings, view.strings);

    Pick(dlg, IDC_CAPO, 2);
    const ChordVoicings capo = FindChordVoicings("D", "xx0232", TuningPresets()[Preset("DADGAD")], 2);
    EXPECT_EQ(dlg.VoicingCount(), capo.Count());
    const std::string title = Window(dlg, IDC_DIAGRAM_NAME).text;
    EXPECT_NE(title.find(" shape, sounds D"), std::string::npos) << title;
    const std::vector<int> strings = dlg.View().strings;
    ASSERT_EQ(strings.size(), 6u);
    for (std::size_t s = 0; s < strings.size(); ++s) {
        const int fret = capo.found.front().frets[s];
        EXPECT_EQ(strings[s],
                  fret < 0 ? TabString::kMuted : TuningPresets()[Preset("DADGAD")].notes[s] + 2 + fret);
    }

    dlg.ShowChord("A", "x02220");
    EXPECT_EQ(Window(dlg, IDC_TUNING).selection, Preset("DADGAD"));
    EXPECT_EQ(dlg.VoicingCount(), FindChordVoicings("A", "", TuningPresets()[Preset("DADGAD")], 2).Count());
    // Back in standard tuning without a capo, voicing 1 is the bundled tab again.
    Pick(dlg, IDC_TUNING, 0);
    Pick(dlg, IDC_CAPO, 0);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, SpokenChord("A", "x02220"));
}

// A typed shape is drawn and named, best first; stepping waits; text that is
// no tab is explained, and the diagram says so in words; emptied, or at the
// next pick, the box gives way to the chord.
TEST_F(ChordDiagramDlgTest, NamesATypedShape)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("A", "x02220");
    ASSERT_TRUE(dlg.Open(nullptr));
    Type(dlg, "x32010");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "C");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NOTES).text, "C E G C E");
    EXPECT_EQ(Window(dlg, IDC_SHAPE_NAMES).text,
              ViewOfShape("x32010", TuningPresets()[0], 0, Handedness::Right).names);
    EXPECT_EQ(Window(dlg, IDC_VOICING_POSITION).text, "");
    EXPECT_FALSE(Window(dlg, IDC_NEXT).enabled);
    EXPECT_FALSE(Window(dlg, IDC_PREVIOUS).enabled);
    EXPECT_TRUE(dlg.Diagram().drawn);
    Click(dlg, IDC_NEXT);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "C");

    // With a capo: the shape and what it sounds.
    Pick(dlg, IDC_CAPO, 2);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "C shape, sounds D");
    Pick(dlg, IDC_CAPO, 0);

    for (const char* text : {"x3201", "hello", "x-3-2-0-1-99"}) {
        SCOPED_TRACE(text);
        Type(dlg, text);
        EXPECT_FALSE(dlg.Diagram().drawn);
        EXPECT_EQ(Window(dlg, IDC_SHAPE_NAMES).text.rfind("Not a tab: 6 symbols", 0), 0u);
        EXPECT_FALSE(Only<PaintedText>(DrawItem(dlg)).empty());
        EXPECT_TRUE(Only<PaintedLine>(DrawItem(dlg)).empty());
        EXPECT_FALSE(Window(dlg, IDC_DIAGRAM).description.empty());
    }
    // Spaces around a tab are no part of it.
    Type(dlg, " 022000 ");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "Em");

    Type(dlg, "");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "A");
    EXPECT_EQ(Window(dlg, IDC_SHAPE_NAMES).text, "");
    EXPECT_TRUE(Window(dlg, IDC_NEXT).enabled);

    Type(dlg, "0003");
    dlg.ShowChord("B", "x24442");
    EXPECT_EQ(Window(dlg, IDC_SHAPE).text, "");
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, "B");
}

// Tuning, capo and voicing outlive the window for the run: a window made
// again opens on them.
TEST_F(ChordDiagramDlgTest, ChoicesOutliveTheWindow)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("C", "x32010");
    ASSERT_TRUE(dlg.Open(nullptr));
    Pick(dlg, IDC_TUNING, Preset("Open G"));
    Pick(dlg, IDC_CAPO, 3);
    Click(dlg, IDC_NEXT);
    const std::string spoken = Window(dlg, IDC_DIAGRAM).description;
    dlg.DestroyWindow();
    ASSERT_TRUE(dlg.Open(nullptr));
    EXPECT_EQ(Window(dlg, IDC_TUNING).selection, Preset("Open G"));
    EXPECT_EQ(Window(dlg, IDC_CAPO).selection, 3);
    EXPECT_EQ(dlg.VoicingIndex(), 1);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, spoken);
}

// The diagram played on by keyboard: the arrows move a cursor, said where it
// stands; Space sets or clears a dot, or above the nut makes a string open or
// muted; each change shows in the shape box, is named like a typed shape,
// and is said; a pick starts again from the chord.
TEST_F(ChordDiagramDlgTest, PlayedOnByKeyboard)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("E", "022100");
    ASSERT_TRUE(dlg.Open(nullptr));
    const struct {
        std::vector<UINT> keys;
        const char* tab;    // in the shape box afterwards
        const char* title;  // the name shown
        const char* said;   // the last thing announced
    } steps[] = {
        // To the G string, down to fret 1, where its dot is; Space clears it.
        {{VK_RIGHT, VK_RIGHT, VK_RIGHT}, "", "E", "G string above the nut, fretted at 1"},
        {{VK_DOWN}, "", "E", "G string fret 1, pressed"},
        {{VK_SPACE}, "022000", "Em", "G string open; now E minor"},
        {{VK_SPACE}, "022100", "E", "G string fret 1; now E major"},
        // Up above the nut, to the low string: Space mutes it.
        {{VK_UP, VK_HOME}, "022100", "E", "low E string above the nut, open"},
        {{VK_SPACE}, "x22100", "E/B", "low E string muted; now E major over B"},
        // The cursor stops at the edges.
        {{VK_LEFT, VK_UP}, "x22100", "E/B", "low E string muted; now E major over B"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.said);
        for (UINT key : step.keys) {
            PressOnDiagram(dlg, key);
        }
        EXPECT_EQ(Window(dlg, IDC_SHAPE).text, step.tab);
        EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, step.title);
        ASSERT_FALSE(Window(dlg, IDC_DIAGRAM).announced.empty());
        EXPECT_EQ(Window(dlg, IDC_DIAGRAM).announced.back(), step.said);
        EXPECT_EQ(Window(dlg, IDC_DIAGRAM).description, step.said);
    }
    // A change shows as a typed shape does: its names under the box, no stepping.
    EXPECT_EQ(Window(dlg, IDC_SHAPE_NAMES).text,
              ViewOfShape("x22100", TuningPresets()[0], 0, Handedness::Right).names);
    EXPECT_FALSE(Window(dlg, IDC_NEXT).enabled);

    // A pick starts again from its chord; the next key plays on that.
    dlg.ShowChord("A", "x02220");
    EXPECT_EQ(Window(dlg, IDC_SHAPE).text, "");
    PressOnDiagram(dlg, VK_SPACE);
    EXPECT_EQ(Window(dlg, IDC_SHAPE).text, "002220");
}

// Left-handed, the strings stand mirrored: Right goes towards the low string.
TEST_F(ChordDiagramDlgTest, PlayedOnLeftHanded)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("E", "022100");
    ASSERT_TRUE(dlg.Open(nullptr));
    Window(dlg, IDC_LEFT_HANDED).check = BST_CHECKED;
    Click(dlg, IDC_LEFT_HANDED);
    PressOnDiagram(dlg, VK_HOME);  // the leftmost string: the high E
    PressOnDiagram(dlg, VK_RIGHT);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).announced.back(), "B string above the nut, open");
    PressOnDiagram(dlg, VK_END);
    EXPECT_EQ(Window(dlg, IDC_DIAGRAM).announced.back(), "low E string above the nut, open");
}

// The diagram played on with the mouse: a click on a string at a fret sets
// or clears a dot, one above the nut makes the string muted or open, for
// either hand; each change is named and said; a click beside the strings
// does nothing.
TEST_F(ChordDiagramDlgTest, PlayedOnWithTheMouse)
{
    for (const bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        CChordDiagramDlg dlg;
        dlg.ShowChord("C", "x32010");
        ASSERT_TRUE(dlg.Open(nullptr));
        if (leftHanded) {
            Window(dlg, IDC_LEFT_HANDED).check = BST_CHECKED;
            Click(dlg, IDC_LEFT_HANDED);
        }
        const struct {
            DiagramSpot spot;
            const char* tab;
            const char* title;
            const char* said;
        } clicks[] = {
            {{4, 1}, "x32000", "Cmaj7", "B string open; now C major seven"},
            {{4, 1}, "x32010", "C", "B string fret 1; now C major"},
            {{0, 0}, "032010", "C/E", "low E string open; now C major over E"},
            {{0, 3}, "332010", "C/G", "low E string fret 3; now C major over G"},
            {{5, 0}, "33201x", "C/G", "high E string muted; now C major over G"},
        };
        for (const auto& c : clicks) {
            SCOPED_TRACE(c.said);
            ClickOnDiagram(dlg, c.spot);
            EXPECT_EQ(Window(dlg, IDC_SHAPE).text, c.tab);
            EXPECT_EQ(Window(dlg, IDC_DIAGRAM_NAME).text, c.title);
            ASSERT_FALSE(Window(dlg, IDC_DIAGRAM).announced.empty());
            EXPECT_EQ(Window(dlg, IDC_DIAGRAM).announced.back(), c.said);
        }
        // Beside the strings: nothing happens.
        const std::size_t said = Window(dlg, IDC_DIAGRAM).announced.size();
        ClickOnDiagram(dlg, POINT{2, 2});
        EXPECT_EQ(Window(dlg, IDC_DIAGRAM).announced.size(), said);
        EXPECT_EQ(Window(dlg, IDC_SHAPE).text, "33201x");
        dlg.DestroyWindow();
    }
}

// With the focus the diagram draws the keyboard's cursor on its spot;
// without it, none.
TEST_F(ChordDiagramDlgTest, DrawsTheCursorWithTheFocus)
{
    CChordDiagramDlg dlg;
    dlg.ShowChord("C", "x32010");
    ASSERT_TRUE(dlg.Open(nullptr));
    PressOnDiagram(dlg, VK_RIGHT);
    PressOnDiagram(dlg, VK_DOWN);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_STATIC;
    item.CtlID = IDC_DIAGRAM;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_FOCUS;
    item.hwndItem = Control(dlg, IDC_DIAGRAM);
    item.hDC = SomeDC();
    item.rcItem = RECT{0, 0, 120, 120};
    AfxSendMessage(dlg.m_hWnd, WM_DRAWITEM, IDC_DIAGRAM, reinterpret_cast<LPARAM>(&item));
    ASSERT_EQ(m_backend.focusRects.size(), 1u);
    const RECT expected = DiagramSpotBox(item.rcItem, dlg.Diagram().grid, {1, 1});
    const RECT drawn = m_backend.focusRects.front();
    EXPECT_GT(expected.right, expected.left);
    EXPECT_EQ(std::tie(drawn.left, drawn.top, drawn.right, drawn.bottom),
              std::tie(expected.left, expected.top, expected.right, expected.bottom));
    m_backend.focusRects.clear();
    DrawItem(dlg);
    EXPECT_TRUE(m_backend.focusRects.empty());
}

}  // namespace
