// The chord diagram window as the user meets it beside the main window, on
// whichever backend instantiates DialogBehaviourTest: it opens from the
// system menu and from Ctrl+D without taking the focus from the list, follows
// every pick, mirrors for a left-handed player, and closes with Escape.

#include "DialogBehaviourTest.h"

#include "ProgramFolder.h"

#include "chords/ChordCatalogue.h"
#include "chords/FinderView.h"
#include "res/ChordListControls.h"
#include "res/ResourceIds.h"
#include "sound/output/SoundOutput.h"
#include "ui/ChordDiagramDlg.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

const std::string kDiagram = DialogDriver::kDiagramCaption;

// The ways the user opens the diagram window from the main window.
const std::vector<std::pair<const char*, std::function<void(DialogDriver&, HWND)>>>& Openers()
{
    static const std::vector<std::pair<const char*, std::function<void(DialogDriver&, HWND)>>> openers = {
        {"system menu", [](DialogDriver& d, HWND main) { d.Harness().ChooseFromSystemMenu(main, 'D'); }},
        {"Ctrl+D", [](DialogDriver& d, HWND) { d.Press(Key::D, Modifier::Control); }},
    };
    return openers;
}

// Opens the diagram window from list `focusList` with the system menu and
// waits for it; null when it does not come.
HWND OpenDiagram(DialogDriver& d, HWND main, int focusList)
{
    d.Focus(focusList);
    Openers().front().second(d, main);
    d.WaitFor([&] { return d.FindDialog(kDiagram) != nullptr; });
    return d.FindDialog(kDiagram);
}

// The diagram window's object behind its window.
const CChordDiagramDlg* DiagramObject(HWND diagram)
{
    return dynamic_cast<const CChordDiagramDlg*>(CWnd::FromHandlePermanent(diagram));
}

// Where the marks of a diagram stand across it, in order: the dots' and the
// barres' middles, to a hundredth of the width.
std::vector<double> Marks(const std::vector<DiagramShape>& shapes)
{
    std::vector<double> xs;
    for (const DiagramShape& shape : shapes) {
        if (const auto* dot = std::get_if<DiagramCircle>(&shape); dot != nullptr && dot->filled) {
            xs.push_back(std::round(dot->centre.x * 100) / 100);
        } else if (const auto* bar = std::get_if<DiagramBar>(&shape)) {
            xs.push_back(std::round((bar->topLeft.x + bar->bottomRight.x) * 50) / 100);
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The same marks seen in a mirror.
std::vector<double> Mirrored(std::vector<double> xs)
{
    for (double& x : xs) {
        x = std::round((1 - x) * 100) / 100;
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Each opener brings up the window with list A's chord, leaves the focus in
// the list the user was in, and Escape closes it again; Ctrl+D while it is
// up keeps the one window.
TEST_P(DialogBehaviourTest, DiagramOpensWithoutTakingTheFocus)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND main) {
        for (const auto& [name, open] : Openers()) {
            SCOPED_TRACE(name);
            d.Focus(IDC_LIST_C);
            open(d, main);
            d.WaitFor([&] { return d.FindDialog(kDiagram) != nullptr; });
            const HWND diagram = d.FindDialog(kDiagram);
            ASSERT_NE(diagram, nullptr);
            EXPECT_TRUE(d.IsVisible(diagram));
            EXPECT_EQ(d.FocusId(), IDC_LIST_C);
            EXPECT_EQ(d.Text(d.Control(diagram, IDC_DIAGRAM_NAME)), "A");
            EXPECT_EQ(d.Text(d.Control(diagram, IDC_DIAGRAM_NOTES)), "A E A C# E");
            EXPECT_EQ(d.Text(d.Control(diagram, IDC_DIAGRAM_TONES)), "root A\nthird C#\nfifth E");

            // Asked again while it is up: still the one window, the focus kept.
            d.Press(Key::D, Modifier::Control);
            d.Harness().ProcessEvents();
            EXPECT_EQ(d.FindDialog(kDiagram), diagram);
            EXPECT_EQ(d.FocusId(), IDC_LIST_C);

            d.Harness().PressKey(diagram, Key::Escape);
            d.WaitFor([&] { return d.FindDialog(kDiagram) == nullptr; });
            EXPECT_EQ(d.FindDialog(kDiagram), nullptr);
            EXPECT_TRUE(d.IsVisible(main));
        }
        d.End();
    });
    EXPECT_EQ(d.FindDialog(kDiagram), nullptr);
}

// Once the user has gone into the diagram window, each way of closing it
// gives the focus back to the main window's control that had it: the next
// arrow key picks in that list, not in list A.
TEST_P(DialogBehaviourTest, DiagramCloseGivesTheFocusBack)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    const std::tuple<const char*, int, std::function<void(HWND)>> cases[] = {
        {"Close clicked, from list B", IDC_LIST_B,
         [&](HWND diagram) { h.Click(d.Control(diagram, IDCANCEL)); }},
        {"Escape, from list C", IDC_LIST_C, [&](HWND diagram) { h.PressKey(diagram, Key::Escape); }},
        {"close box, from list F", IDC_LIST_F, [&](HWND diagram) { h.PressCloseBox(diagram); }},
    };
    d.RunMainDialog([&](HWND main) {
        for (const auto& [name, focus, close] : cases) {
            SCOPED_TRACE(name);
            const HWND diagram = OpenDiagram(d, main, focus);
            ASSERT_NE(diagram, nullptr);
            h.Activate(diagram);
            // The user works in it before closing it.
            h.Click(d.Control(diagram, IDC_LEFT_HANDED));
            close(diagram);
            d.WaitFor([&] { return !d.IsVisible(diagram); });
            EXPECT_FALSE(d.IsVisible(diagram));
            d.WaitFor([&] { return h.ActiveWindow() == main && d.FocusId() != 0; });
            EXPECT_EQ(h.ActiveWindow(), main);
            EXPECT_EQ(d.FocusId(), focus);
            const int before = d.Selection(focus);
            const int listA = d.Selection(IDC_LIST_A);
            d.Press(Key::Down);
            EXPECT_EQ(d.Selection(focus), before + 1);
            EXPECT_EQ(d.Selection(IDC_LIST_A), listA);
        }
        d.End();
    });
}

// A pick in any list shows its chord, and the focus stays in that list.
TEST_P(DialogBehaviourTest, DiagramFollowsEveryPick)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND main) {
        const HWND diagram = OpenDiagram(d, main, IDC_LIST_A);
        ASSERT_NE(diagram, nullptr);
        for (const ChordList& list : ChordCatalogue::Get().Lists()) {
            SCOPED_TRACE(list.letter);
            const int listId = FindChordListControls(list.letter)->list;
            d.Focus(listId);
            d.Press(Key::Down);
            EXPECT_EQ(d.FocusId(), listId);
            EXPECT_EQ(d.Text(d.Control(diagram, IDC_DIAGRAM_NAME)), list.items[1].label);
            const CChordDiagramDlg* object = DiagramObject(diagram);
            ASSERT_NE(object, nullptr);
            const std::string tab = d.Text(FindChordListControls(list.letter)->tabBox);
            EXPECT_EQ(object->Diagram().drawn, !tab.empty() && tab != "Error!") << tab;
            EXPECT_EQ(object->Diagram().label, list.items[1].label);
        }
        // A mouse pick too.
        d.PickWithMouse(IDC_LIST_G, 5);
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_DIAGRAM_NAME)), "G");
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_DIAGRAM_NOTES)), "G D G D G");
        d.End();
    });
}

// The check box mirrors the picture and back; Play is there only with a
// sound device to play on.
TEST_P(DialogBehaviourTest, DiagramLeftHandedAndPlay)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND main) {
        const HWND diagram = OpenDiagram(d, main, IDC_LIST_A);
        ASSERT_NE(diagram, nullptr);
        const CChordDiagramDlg* object = DiagramObject(diagram);
        ASSERT_NE(object, nullptr);
        const std::vector<DiagramShape> right = object->Diagram().shapes;
        const HWND box = d.Control(diagram, IDC_LEFT_HANDED);
        EXPECT_EQ(AfxSendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));

        d.Harness().Click(box);
        EXPECT_EQ(AfxSendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
        EXPECT_TRUE(object->IsLeftHanded());
        const std::vector<double> mirrored = Mirrored(Marks(right));
        EXPECT_EQ(Marks(object->Diagram().shapes), mirrored);
        EXPECT_NE(Marks(object->Diagram().shapes), Marks(right));

        d.Harness().Click(box);
        EXPECT_FALSE(object->IsLeftHanded());
        EXPECT_EQ(Marks(object->Diagram().shapes), Marks(right));

        // The answer to whether sound plays comes from a thread of its own.
        const std::string reason = SoundUnavailableReason();
        const HWND play = d.Control(diagram, IDC_PLAY);
        d.WaitFor([&] {
            return d.IsEnabled(play) == reason.empty() &&
                   d.Text(d.Control(diagram, IDC_PLAY_REASON)) == reason;
        });
        EXPECT_EQ(d.IsEnabled(play), reason.empty());
        d.End();
    });
}

// The finder in the window: Next steps on, a tuning and a capo picked with
// the mouse find the voicings again, a shape set into the box is named, and
// none of it touches the main window's tab boxes or chords.ini; Play's
// reason stands beside it.
TEST_P(DialogBehaviourTest, DiagramFinder)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    const auto fileBytes = [&] {
        std::ifstream in(folder.Path() / "chords.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string file = fileBytes();
    d.RunMainDialog([&](HWND main) {
        const std::vector<std::string> boxes = d.BoxTexts();
        const HWND diagram = OpenDiagram(d, main, IDC_LIST_A);
        ASSERT_NE(diagram, nullptr);
        const CChordDiagramDlg* object = DiagramObject(diagram);
        ASSERT_NE(object, nullptr);
        const std::string count = std::to_string(object->VoicingCount());
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_VOICING_POSITION)), "1 of " + count);
        const std::string reason = SoundUnavailableReason();
        d.WaitFor([&] { return d.Text(d.Control(diagram, IDC_PLAY_REASON)) == reason; });
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_PLAY_REASON)), reason);

        d.Harness().Click(d.Control(diagram, IDC_NEXT));
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_VOICING_POSITION)), "2 of " + count);
        EXPECT_EQ(object->VoicingIndex(), 1);

        int dadgad = 0;
        while (TuningPresets()[static_cast<std::size_t>(dadgad)].name != "DADGAD") {
            ++dadgad;
        }
        d.Harness().PickWithMouse(d.Control(diagram, IDC_TUNING), dadgad);
        d.WaitFor([&] { return object->VoicingIndex() == 0; });
        EXPECT_EQ(object->VoicingIndex(), 0);
        EXPECT_EQ(object->VoicingCount(),
                  FindChordVoicings("A", "x02220", TuningPresets()[dadgad], 0).Count());
        d.Harness().PickWithMouse(d.Control(diagram, IDC_CAPO), 2);
        d.WaitFor([&] {
            return d.Text(d.Control(diagram, IDC_DIAGRAM_NAME)).find("sounds A") != std::string::npos;
        });
        EXPECT_NE(d.Text(d.Control(diagram, IDC_DIAGRAM_NAME)).find(" shape, sounds A"), std::string::npos)
            << d.Text(d.Control(diagram, IDC_DIAGRAM_NAME));

        const HWND shape = d.Control(diagram, IDC_SHAPE);
        AfxSendMessage(shape, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("000000"));
        d.Harness().ProcessEvents();
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_DIAGRAM_NAME)), "Dsus4 shape, sounds Esus4");
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_VOICING_POSITION)), "");
        AfxSendMessage(shape, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hello"));
        d.Harness().ProcessEvents();
        EXPECT_FALSE(object->Diagram().drawn);
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_SHAPE_NAMES)).rfind("Not a tab: 6 symbols", 0), 0u);

        // A pick shows its chord again, in the tuning and capo chosen.
        d.Focus(IDC_LIST_B);
        d.Press(Key::Down);
        EXPECT_EQ(d.Text(shape), "");
        EXPECT_NE(d.Text(d.Control(diagram, IDC_DIAGRAM_NAME)).find("sounds B"), std::string::npos)
            << d.Text(d.Control(diagram, IDC_DIAGRAM_NAME));
        d.Press(Key::Up);
        EXPECT_EQ(d.BoxTexts(), boxes);
        d.End();
    });
    // Nothing was written.
    EXPECT_EQ(fileBytes(), file);
}

// The diagram is played on with a real click: the string under it changes,
// the shape box shows the new shape and the window names it.
TEST_P(DialogBehaviourTest, DiagramPlayedOnWithAClick)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND main) {
        const HWND diagram = OpenDiagram(d, main, IDC_LIST_C);
        ASSERT_NE(diagram, nullptr);
        d.Focus(IDC_LIST_C);
        ASSERT_EQ(d.Text(d.Control(IDC_TAB_C)), "x32010");
        d.PickWithMouse(IDC_LIST_C, 0);
        const CChordDiagramDlg* object = DiagramObject(diagram);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(object->View().title, "C");
        // The middle of the diagram lies on a string, on the grid's third row.
        d.Harness().Click(d.Control(diagram, IDC_DIAGRAM));
        const HWND shape = d.Control(diagram, IDC_SHAPE);
        d.WaitFor([&] { return !d.Text(shape).empty(); });
        const std::string played = d.Text(shape);
        ASSERT_EQ(played.size(), 6u) << played;
        int changed = 0;
        for (std::size_t s = 0; s < played.size(); ++s) {
            changed += played[s] != std::string("x32010")[s];
        }
        EXPECT_EQ(changed, 1) << played;
        EXPECT_EQ(object->View().frets[1], 3) << played;  // the A string keeps its dot
        EXPECT_EQ(d.Text(d.Control(diagram, IDC_DIAGRAM_NAME)),
                  ViewOfShape(played, TuningPresets().front(), 0, Handedness::Right).title);
        d.End();
    });
}

}  // namespace
