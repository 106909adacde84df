// The main dialog and the About box as the user meets them, on whichever
// backend instantiates the suite: start-up fill, picks by keyboard and mouse,
// keyboard handling, the ways out, the About box's modality and content, the
// system menu and commands, and the application object's run. Then a
// modeless dialog beside the main one's modal run (ModelessTestDialog): how
// it shows and goes, its keyboard, check boxes, shortcuts and tooltips.

#include "DialogBehaviourTest.h"

#include "ModelessTestDialog.h"
#include "ProgramFolder.h"

#include "app/FretloreApp.h"
#include "chords/ChordCatalogue.h"
#include "chords/ChordLookup.h"
#include "framework/Dialog.h"
#include "res/ChordListControls.h"
#include "res/ResourceIds.h"
#include "support/ProjectVersion.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

std::string HarnessName(const ::testing::TestParamInfo<HarnessAccessor>& info)
{
    return info.param().Name();
}

void PrintTo(HarnessAccessor accessor, std::ostream* out)
{
    *out << accessor().Name();
}

namespace {

const std::string kMain = DialogDriver::kMainCaption;
const std::string kAbout = DialogDriver::kAboutCaption;

const std::vector<std::string> kCompleteStartTexts = {"x02220", "x24442", "x32010", "xx0232",     "022100",
                                                      "133211", "320003", "2.5",    "Test Author"};
const std::vector<std::string> kNineEmpty(9, "");

long Lines(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\n') + 1;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// A file fills the nine boxes from its entries, an empty file is still a file
// and leaves them empty; either way no message comes, each list holds its
// chords and shows its first, and no selection handler has run.
TEST_P(DialogBehaviourTest, StartupWithAFile)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"complete.ini", kCompleteStartTexts},
        {"empty.ini", kNineEmpty},
    };
    DialogDriver& d = Driver();
    for (const auto& [fixture, expected] : cases) {
        SCOPED_TRACE(fixture);
        ProgramFolder folder;
        folder.AddDataFile(fixture);
        std::vector<std::string> texts;
        std::vector<int> changes = {-1};
        const INT_PTR result = d.RunMainDialog([&](HWND) {
            texts = d.BoxTexts();
            changes = d.SelectionChanges();
            for (const ChordList& list : ChordCatalogue::Get().Lists()) {
                EXPECT_EQ(d.ItemCount(FindChordListControls(list.letter)->list), list.Count()) << list.letter;
                EXPECT_EQ(d.Selection(FindChordListControls(list.letter)->list), 0) << list.letter;
                EXPECT_EQ(d.Text(FindChordListControls(list.letter)->list), list.items[0].label)
                    << list.letter;
                for (int i = 0; i < list.Count(); ++i) {
                    ASSERT_EQ(d.ItemText(FindChordListControls(list.letter)->list, i),
                              list.items[static_cast<std::size_t>(i)].label);
                }
            }
            d.End();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(texts, expected);
        EXPECT_TRUE(changes.empty());
        EXPECT_TRUE(d.MessageBoxesSeen().empty());
    }
}

// Without the file: one message box, titled with the executable's name,
// before the window shows; then nine empty boxes, and picks stay empty.
TEST_P(DialogBehaviourTest, StartupWithoutFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Fretlore", "Fretlore"}, {"Chordbook", "Chordbook"}, {"Chord.Book.exe", "Chord.Book"}};
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    for (const auto& [executable, caption] : cases) {
        SCOPED_TRACE(executable);
        const std::size_t boxesBefore = d.MessageBoxesSeen().size();
        h.KeepMessageBoxesOpen(true);
        ProgramFolder folder(executable);
        bool mainVisibleDuringBox = true;
        h.WhenUp([&h] { return h.FindMessageBox(); },
                 [&](HWND box) {
                     mainVisibleDuringBox = d.FindDialog(kMain) != nullptr;
                     h.DismissMessageBox(box);
                 });
        std::vector<std::string> texts;
        std::vector<std::string> afterPick;
        d.RunMainDialog([&](HWND) {
            h.KeepMessageBoxesOpen(false);
            texts = d.BoxTexts();
            d.Focus(IDC_LIST_A);
            d.Press(Key::Down);
            EXPECT_EQ(d.Selection(IDC_LIST_A), 1);
            afterPick = d.BoxTexts();
            d.End();
        });
        ASSERT_EQ(d.MessageBoxesSeen().size(), boxesBefore + 1);
        const SeenMessageBox& seen = d.MessageBoxesSeen()[boxesBefore];
        EXPECT_EQ(seen.caption, caption);
        EXPECT_EQ(seen.text, kMissingDataFileText);
        EXPECT_EQ(Lines(seen.text), 3);
        EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
        EXPECT_FALSE(seen.hasIcon);
        EXPECT_FALSE(mainVisibleDuringBox);
        EXPECT_FALSE(seen.ownerVisible);
        EXPECT_EQ(seen.ownerCaption, kMain);
        EXPECT_EQ(texts, kNineEmpty);
        EXPECT_EQ(afterPick, kNineEmpty);
    }
}

// Arrow keys on a closed list pick: position 10 of D is the third "D/F#",
// chord key "D/F#2"; one further, a chord without a tab empties the box.
TEST_P(DialogBehaviourTest, PickByArrowKeys)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND) {
        d.Focus(IDC_LIST_D);
        for (int i = 0; i < 10; ++i) {
            d.Press(Key::Down);
        }
        EXPECT_EQ(d.Selection(IDC_LIST_D), 10);
        EXPECT_EQ(d.Text(IDC_LIST_D), "D/F#");
        EXPECT_EQ(d.Text(IDC_TAB_D), "2x0232");
        EXPECT_EQ(d.SelectionChanges(), std::vector<int>(10, IDC_LIST_D));
        d.Press(Key::Down);
        EXPECT_EQ(d.Text(IDC_TAB_D), "");
        d.Press(Key::Home);
        EXPECT_EQ(d.Text(IDC_TAB_D), "xx0232");
        d.End();
    });
}

// Mouse picks: the sixth "G" and the first "G5" share the key "G5".
TEST_P(DialogBehaviourTest, PickByMouse)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND) {
        d.PickWithMouse(IDC_LIST_G, 5);
        EXPECT_EQ(d.Selection(IDC_LIST_G), 5);
        EXPECT_EQ(d.Text(IDC_TAB_G), "3x0033");
        d.PickWithMouse(IDC_LIST_G, 1);
        EXPECT_EQ(d.Text(IDC_TAB_G), "355433");
        d.PickWithMouse(IDC_LIST_G, 23);
        EXPECT_EQ(d.Text(IDC_LIST_G), "G5");
        EXPECT_EQ(d.Text(IDC_TAB_G), "3x0033");
        EXPECT_EQ(d.SelectionChanges(), std::vector<int>(3, IDC_LIST_G));
        d.End();
    });
}

// A list with no selection reports -1: "Error!", until the next valid pick.
TEST_P(DialogBehaviourTest, NoSelectionShowsError)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND dialog) {
        const HWND list = d.Control(IDC_LIST_B);
        EXPECT_EQ(AfxSendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
        EXPECT_EQ(d.Selection(IDC_LIST_B), -1);
        AfxSendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_LIST_B, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
        EXPECT_EQ(d.Text(IDC_TAB_B), "Error!");
        d.Focus(list);
        d.Press(Key::Down);
        EXPECT_EQ(d.Selection(IDC_LIST_B), 0);
        EXPECT_EQ(d.Text(IDC_TAB_B), "x24442");
        d.End();
    });
}

// A pick writes its own list's tab box and nothing else.
TEST_P(DialogBehaviourTest, PickTouchesOnlyItsOwnBox)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        SCOPED_TRACE(list.letter);
        d.RunMainDialog([&](HWND) {
            const std::vector<std::string> before = d.BoxTexts();
            d.Focus(FindChordListControls(list.letter)->list);
            d.Press(Key::Down);
            const std::vector<std::string> after = d.BoxTexts();
            const auto own = static_cast<std::size_t>(FindChordListControls(list.letter)->tabBox - IDC_TAB_A);
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (i != own) {
                    EXPECT_EQ(after[i], before[i]) << i;
                }
            }
            EXPECT_EQ(after[own], list.letter == 'A'   ? "577655"
                                  : list.letter == 'D' ? "x5777x"
                                  : list.letter == 'G' ? "355433"
                                                       : "");
            d.End();
        });
    }
}

// Tab and Shift+Tab visit the sixteen tab stops in template order, from list
// A: each list, then its tab box, then About and Exit.
TEST_P(DialogBehaviourTest, TabOrder)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    const std::vector<int> expected = {IDC_LIST_A, IDC_TAB_A, IDC_LIST_B, IDC_TAB_B, IDC_LIST_C, IDC_TAB_C,
                                       IDC_LIST_D, IDC_TAB_D, IDC_LIST_E, IDC_TAB_E, IDC_LIST_F, IDC_TAB_F,
                                       IDC_LIST_G, IDC_TAB_G, IDC_ABOUT,  IDCANCEL,  IDC_LIST_A};
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND) {
        std::vector<int> forward;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            forward.push_back(d.FocusId());
            d.Press(Key::Tab);
        }
        EXPECT_EQ(forward, expected);
        std::vector<int> backward;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            d.Press(Key::Tab, Modifier::Shift);
            backward.insert(backward.begin(), d.FocusId());
        }
        EXPECT_EQ(backward, expected);
        d.End();
    });
}

// Enter presses About from any list or box; on Exit it presses Exit.
TEST_P(DialogBehaviourTest, EnterPressesTheDefaultButton)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    const INT_PTR result = d.RunMainDialog([&](HWND dialog) {
        for (int id : {IDC_LIST_A, IDC_TAB_A, IDC_LIST_B, IDC_TAB_D, IDC_LIST_G, IDC_TAB_G, IDC_ABOUT}) {
            SCOPED_TRACE(id);
            d.Focus(id);
            bool aboutOpened = false;
            d.WhenDialogUp(kAbout, [&](HWND) {
                aboutOpened = true;
                d.Press(Key::Escape);
            });
            d.Press(Key::Enter);
            EXPECT_TRUE(aboutOpened);
            EXPECT_TRUE(d.IsVisible(dialog));
            EXPECT_TRUE(d.IsEnabled(dialog));
        }
        d.Focus(IDCANCEL);
        d.Press(Key::KeypadEnter);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// Every way of closing ends the run with 2.
TEST_P(DialogBehaviourTest, EveryWayOutEndsWithCancel)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    const std::pair<const char*, DialogDriver::Script> ways[] = {
        {"Escape",
         [&d](HWND) {
             d.Focus(IDC_LIST_C);
             d.Press(Key::Escape);
         }},
        {"Exit button", [&d](HWND) { d.Click(IDCANCEL); }},
        {"Space on Exit",
         [&d](HWND) {
             d.Focus(IDCANCEL);
             d.Press(Key::Space);
         }},
        {"close box", [&d](HWND dialog) { d.Harness().PressCloseBox(dialog); }},
        {"Alt+F4", [&d](HWND) { d.Press(Key::F4, Modifier::Alt); }},
        {"system command Close", [&d](HWND) { d.SendSysCommand(SC_CLOSE); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        EXPECT_EQ(d.RunMainDialog(way), IDCANCEL);
        EXPECT_EQ(d.FindDialog(kMain), nullptr);
    }
}

// The About box is modal: the main window is disabled and takes no clicks or
// keys meanwhile, and is enabled again afterwards; it opens again unchanged.
TEST_P(DialogBehaviourTest, AboutIsModalAndReopens)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    // What the box says besides its OK button.
    auto textsOf = [&](HWND about) {
        std::vector<std::string> texts;
        for (HWND control : h.Controls(about)) {
            if (const std::string text = d.Text(control); d.ControlId(control) != IDOK && !text.empty()) {
                texts.push_back(text);
            }
        }
        return texts;
    };
    d.RunMainDialog([&](HWND dialog) {
        std::vector<std::string> firstTexts;
        std::vector<std::string> secondTexts;
        int aboutBoxes = 0;
        d.WhenDialogUp(kAbout, [&](HWND about) {
            ++aboutBoxes;
            firstTexts = textsOf(about);
            EXPECT_FALSE(d.IsEnabled(dialog));
            // Clicks and keys on the main window change nothing.
            h.Click(d.Control(IDC_ABOUT));
            h.PressKey(d.Control(IDC_LIST_A), Key::Enter);
            h.PressKey(d.Control(IDC_LIST_A), Key::Down);
            EXPECT_EQ(d.Selection(IDC_LIST_A), 0);
            EXPECT_EQ(aboutBoxes, 1);
            h.Click(d.Control(about, IDOK));
        });
        d.Click(IDC_ABOUT);
        EXPECT_EQ(aboutBoxes, 1);
        EXPECT_TRUE(d.IsEnabled(dialog));
        EXPECT_EQ(d.FindDialog(kAbout), nullptr);

        d.WhenDialogUp(kAbout, [&](HWND about) {
            ++aboutBoxes;
            secondTexts = textsOf(about);
            h.PressKey(about, Key::Enter);
        });
        d.Focus(IDC_LIST_A);
        d.Press(Key::Enter);
        EXPECT_EQ(aboutBoxes, 2);
        EXPECT_EQ(secondTexts, firstTexts);
        EXPECT_EQ(firstTexts.size(), 2u);
        EXPECT_TRUE(d.IsEnabled(dialog));
        d.End();
    });
}

// When the About box or a message box over the main window closes, the
// focus is back on the control that had it, as the dialog manager leaves it:
// the next arrow key picks in that list, not in list A.
TEST_P(DialogBehaviourTest, FocusComesBackAfterAModalBox)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    // Each opener returns once the box it opened has closed again.
    const auto aboutClosedBy = [&](std::function<void(HWND)> close) {
        return [&d, close](HWND) { d.WhenDialogUp(kAbout, close); };
    };
    const auto escape = [&h](HWND about) { h.PressKey(about, Key::Escape); };
    struct Case {
        const char* name;
        int focus;                        // the control with the focus before
        std::function<void(HWND)> setUp;  // readies the box's closing
        std::function<void(HWND)> open;
        int after;  // the control with the focus after
    };
    const Case cases[] = {
        {"Enter in list B, Escape", IDC_LIST_B, aboutClosedBy(escape), [&](HWND) { d.Press(Key::Enter); },
         IDC_LIST_B},
        {"Enter in list C, OK clicked", IDC_LIST_C,
         aboutClosedBy([&](HWND about) { h.Click(d.Control(about, IDOK)); }),
         [&](HWND) { d.Press(Key::Enter); }, IDC_LIST_C},
        {"window menu in list C, close box", IDC_LIST_C,
         aboutClosedBy([&](HWND about) { h.PressCloseBox(about); }),
         [&](HWND main) { h.ChooseFromSystemMenu(main, 'A'); }, IDC_LIST_C},
        {"Enter in tab box E, Escape", IDC_TAB_E, aboutClosedBy(escape), [&](HWND) { d.Press(Key::Enter); },
         IDC_TAB_E},
        {"Enter on About, Escape", IDC_ABOUT, aboutClosedBy(escape), [&](HWND) { d.Press(Key::Enter); },
         IDC_ABOUT},
        // A click moves the focus to the button it presses.
        {"About clicked from list B, Escape", IDC_LIST_B, aboutClosedBy(escape),
         [&](HWND) { d.Click(IDC_ABOUT); }, IDC_ABOUT},
        {"message box in list D", IDC_LIST_D,
         [&](HWND) {
             h.KeepMessageBoxesOpen(true);
             h.WhenUp([&h] { return h.FindMessageBox(); }, [&h](HWND box) { h.DismissMessageBox(box); });
         },
         [&](HWND main) {
             CWnd::FromHandlePermanent(main)->MessageBox("A word", nullptr, MB_OK);
             h.KeepMessageBoxesOpen(false);
         },
         IDC_LIST_D},
    };
    d.RunMainDialog([&](HWND dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            d.Focus(c.focus);
            const std::size_t boxesBefore = d.MessageBoxesSeen().size();
            c.setUp(dialog);
            c.open(dialog);
            EXPECT_EQ(d.FindDialog(kAbout), nullptr);
            EXPECT_EQ(h.FindMessageBox(), nullptr);
            EXPECT_LE(d.MessageBoxesSeen().size(), boxesBefore + 1);
            d.WaitFor([&] { return h.ActiveWindow() == dialog && d.FocusId() != 0; });
            EXPECT_EQ(h.ActiveWindow(), dialog);
            EXPECT_EQ(d.FocusId(), c.after);
            const std::vector<ChordList>& lists = ChordCatalogue::Get().Lists();
            const bool inAList = std::any_of(lists.begin(), lists.end(), [&](const ChordList& list) {
                return FindChordListControls(list.letter)->list == c.after;
            });
            if (inAList) {
                const int before = d.Selection(c.after);
                d.Press(Key::Down);
                EXPECT_EQ(d.Selection(c.after), before + 1);
                EXPECT_EQ(d.Selection(IDC_LIST_A), 0);
            }
        }
        d.End();
    });
}

// The main window opens centred on its screen's work area and the About box
// centred over the main window, each wholly on that work area.
TEST_P(DialogBehaviourTest, WindowsOpenCentred)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const auto near = [](POINT a, POINT b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; };
    const auto inside = [](const RECT& r, const RECT& area) {
        return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
    };
    d.RunMainDialog([&](HWND dialog) {
        const RECT workArea = d.Backend().GetWorkArea(dialog);
        const RECT main = d.Backend().GetWindowRect(dialog);
        ASSERT_GT(workArea.right, workArea.left);
        ASSERT_GT(main.right, main.left);
        EXPECT_TRUE(near(centre(main), centre(workArea)))
            << main.left << "," << main.top << " " << main.right << "," << main.bottom << " on "
            << workArea.left << "," << workArea.top << " " << workArea.right << "," << workArea.bottom;
        EXPECT_TRUE(inside(main, workArea));
        bool aboutSeen = false;
        d.WhenDialogUp(kAbout, [&](HWND about) {
            aboutSeen = true;
            const RECT box = d.Backend().GetWindowRect(about);
            EXPECT_TRUE(near(centre(box), centre(main)))
                << box.left << "," << box.top << " " << box.right << "," << box.bottom;
            EXPECT_TRUE(inside(box, workArea));
            h.PressKey(about, Key::Escape);
        });
        d.Click(IDC_ABOUT);
        EXPECT_TRUE(aboutSeen);
        d.End();
    });
}

// System commands 0x10 to 0x1F open the About box; others do not.
TEST_P(DialogBehaviourTest, SystemCommandsThatOpenAbout)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    std::vector<std::pair<UINT, bool>> cases;
    for (UINT id = 0x10; id <= 0x1F; ++id) {
        cases.emplace_back(id, true);
    }
    cases.emplace_back(0x10010u, true);  // bits above the low word are ignored
    for (UINT id : {0x00u, 0x0Fu, 0x20u, 0x21u, 0x110u, SC_MOVE, SC_MAXIMIZE, SC_SIZE}) {
        cases.emplace_back(id, false);
    }
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    d.RunMainDialog([&](HWND dialog) {
        for (const auto& [id, opens] : cases) {
            bool opened = false;
            // Runs inside the About box's modal loop when the command opens one.
            h.Soon([&] {
                if (HWND about = d.FindDialog(kAbout)) {
                    opened = true;
                    h.PressKey(about, Key::Escape);
                }
            });
            d.SendSysCommand(id);
            h.ProcessEvents();
            EXPECT_EQ(opened, opens) << std::hex << id;
            EXPECT_TRUE(d.IsVisible(dialog)) << std::hex << id;
        }
        // Close is not About either: it ends the dialog.
        bool opened = false;
        h.Soon([&] { opened = d.FindDialog(kAbout) != nullptr; });
        d.SendSysCommand(SC_CLOSE);
        h.ProcessEvents();
        EXPECT_FALSE(opened);
    });
}

// The system menu ends with a separator, the diagram window's item and the
// About item, which opens the About box; its Close ends the run.
TEST_P(DialogBehaviourTest, SystemMenuEndsWithAbout)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    const INT_PTR result = d.RunMainDialog([&](HWND dialog) {
        bool aboutOpened = false;
        d.WhenDialogUp(kAbout, [&](HWND about) {
            aboutOpened = true;
            h.PressKey(about, Key::Escape);
        });
        const std::vector<std::string> items = h.ChooseFromSystemMenu(dialog, 'A');
        ASSERT_GE(items.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(items.end() - 3, items.end()),
                  (std::vector<std::string>{"-", "Chord &Diagram\tCtrl+D", "&About Fretlore..."}));
        // The standard items come before ours (Wine adds one of its own after Close).
        EXPECT_LT(std::find(items.begin(), items.end(), "&Close\tAlt+F4"), items.end() - 3);
        EXPECT_EQ(d.Backend().GetMenuItemCount(d.Backend().GetSystemMenu(dialog, false)),
                  static_cast<int>(items.size()));
        EXPECT_TRUE(aboutOpened);
        EXPECT_TRUE(d.IsVisible(dialog));
        h.ChooseFromSystemMenu(dialog, 'C');
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(d.FindDialog(kMain), nullptr);
}

// Box texts are bytes: they read back exactly as they were set, whether
// they are valid UTF-8 or not.
TEST_P(DialogBehaviourTest, BoxTextsAreBytes)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    d.RunMainDialog([&](HWND) {
        const HWND box = d.Control(IDC_TAB_E);
        // The second shows what the first does, from other bytes.
        for (const std::string bytes : {"x0\xE9", "x0\xC3\xA9", "\x80 x", "\xC3\xA9 ok"}) {
            AfxSendMessage(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes.c_str()));
            char buffer[64] = {};
            const LRESULT length =
                AfxSendMessage(box, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
            EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), bytes);
            EXPECT_EQ(d.Text(box), bytes);
        }
        d.End();
    });
}

// The lowest row of `image` in columns [left, right) and rows [top, bottom)
// that holds ink: a pixel far from the ground, the colour at the region's
// top left corner (dark text on light, or light on dark). -1 when none does.
int LowestInkRow(const CapturedImage& image, int left, int right, int top, int bottom)
{
    const auto lightness = [](COLORREF pixel) {
        return GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel);
    };
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(right, image.width);
    bottom = std::min(bottom, image.height);
    if (left >= right || top >= bottom) {
        return -1;
    }
    const int ground = lightness(image.At(left, top));
    for (int y = bottom - 1; y >= top; --y) {
        for (int x = left; x < right; ++x) {
            if (std::abs(lightness(image.At(x, y)) - ground) > 3 * 0x60) {
                return y;
            }
        }
    }
    return -1;
}

// Each list's caption ("A..." to "G...") stands on the same baseline as the
// chord its list shows: the lowest row of ink of the one is that of the other.
TEST_P(DialogBehaviourTest, CaptionsStandLevelWithTheirLists)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    d.RunMainDialog([&](HWND dialog) {
        // No list focused, so that none shows its text highlighted.
        d.Focus(IDCANCEL);
        d.Settle();
        for (const ChordList& list : ChordCatalogue::Get().Lists()) {
            SCOPED_TRACE(list.letter);
            const std::string caption = std::string(1, list.letter) + "...";
            HWND label = nullptr;
            for (HWND control : h.Controls(dialog)) {
                if (d.Text(control) == caption) {
                    label = control;
                }
            }
            ASSERT_NE(label, nullptr);
            const HWND combo = d.Control(FindChordListControls(list.letter)->list);
            const RECT labelPlace = d.Backend().GetWindowRect(label);
            const RECT comboPlace = d.Backend().GetWindowRect(combo);
            const CapturedImage labelImage = h.Capture(label);
            const CapturedImage comboImage = h.Capture(combo);
            // The list's text: clear of its frame, and of its arrow at the right.
            constexpr int kFrame = 4;
            const int labelInk = LowestInkRow(labelImage, 0, labelImage.width, 0, labelImage.height);
            const int comboInk = LowestInkRow(comboImage, kFrame, comboImage.width * 3 / 5, kFrame,
                                              comboImage.height - kFrame);
            ASSERT_GE(labelInk, 0);
            ASSERT_GE(comboInk, 0);
            // A row of the picture in the places' units (the picture may
            // have more pixels than the place, at a scale factor).
            const auto inPlace = [](const RECT& place, const CapturedImage& image, int row) {
                return place.top + (row * (place.bottom - place.top) + image.height / 2) / image.height;
            };
            const int labelBaseline = inPlace(labelPlace, labelImage, labelInk);
            const int listBaseline = inPlace(comboPlace, comboImage, comboInk);
            EXPECT_LE(std::abs(labelBaseline - listBaseline), 1)
                << "caption at " << labelBaseline << ", list text at " << listBaseline;
        }
        d.End();
    });
}

// The arrow before each tab box stands on that box's text baseline, in every
// row alike: with the same tab in every box, the arrow's lowest row of ink
// lies as far from the tab's in each row (the arrow's own glyphs end above
// the baseline, so not at the same row).
TEST_P(DialogBehaviourTest, ArrowsStandLevelWithTheirTabs)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    d.RunMainDialog([&](HWND dialog) {
        d.Focus(IDCANCEL);
        std::vector<HWND> arrows;
        for (HWND control : h.Controls(dialog)) {
            if (d.Text(control) == "->") {
                arrows.push_back(control);
            }
        }
        ASSERT_EQ(arrows.size(), std::size(kChordListControls));
        const std::string tab = "x02220";
        for (const ChordListControls& controls : kChordListControls) {
            AfxSendMessage(d.Control(controls.tabBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tab.c_str()));
        }
        d.Settle();
        const auto inPlace = [](const RECT& place, const CapturedImage& image, int row) {
            return place.top + (row * (place.bottom - place.top) + image.height / 2) / image.height;
        };
        std::optional<int> firstGap;
        for (const ChordListControls& controls : kChordListControls) {
            SCOPED_TRACE(controls.letter);
            const HWND box = d.Control(controls.tabBox);
            const RECT boxPlace = d.Backend().GetWindowRect(box);
            // The arrow on the box's row.
            HWND arrow = nullptr;
            for (HWND candidate : arrows) {
                const RECT place = d.Backend().GetWindowRect(candidate);
                const int middle = (place.top + place.bottom) / 2;
                if (middle >= boxPlace.top && middle < boxPlace.bottom) {
                    arrow = candidate;
                }
            }
            ASSERT_NE(arrow, nullptr);
            const CapturedImage arrowImage = h.Capture(arrow);
            const CapturedImage boxImage = h.Capture(box);
            // The box's text: clear of its frame.
            constexpr int kFrame = 3;
            const int arrowInk = LowestInkRow(arrowImage, 0, arrowImage.width, 0, arrowImage.height);
            const int boxInk =
                LowestInkRow(boxImage, kFrame, boxImage.width - kFrame, kFrame, boxImage.height - kFrame);
            ASSERT_GE(arrowInk, 0);
            ASSERT_GE(boxInk, 0);
            const int gap = inPlace(boxPlace, boxImage, boxInk) -
                            inPlace(d.Backend().GetWindowRect(arrow), arrowImage, arrowInk);
            if (!firstGap) {
                firstGap = gap;
            }
            EXPECT_LE(std::abs(gap - *firstGap), 1)
                << "the tab's ink ends " << gap << " below the arrow's, in " << kChordListControls[0].letter
                << "'s row " << *firstGap;
        }
        d.End();
    });
}

// A read-only box too narrow for its text shows the whole text as its
// tooltip, and loses it again with a text that fits.
TEST_P(DialogBehaviourTest, ClippedBoxShowsItsTextAsATooltip)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    const std::string longAuthor = "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m \xE2\x80\x93 "
                                   "\xD0\x93\xD0\xB8\xD1\x82\xD0\xB0\xD1\x80\xD0\xB0";
    const struct {
        const char* name;
        int box;
        std::string text;
        bool clipped;
    } cases[] = {
        {"a long author", IDC_AUTHOR, longAuthor, true},
        {"a short author", IDC_AUTHOR, "Fretlore", false},
        {"a long version", IDC_VERSION, "1.0.20261225 beta", true},
        {"a version", IDC_VERSION, "2.5", false},
        {"a long tab", IDC_TAB_C, "x-10-12-12-12-10 x-10-12-12-12-10", true},
        {"a tab", IDC_TAB_C, "x32010", false},
        {"an author again", IDC_AUTHOR, longAuthor, true},
    };
    d.RunMainDialog([&](HWND) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const HWND box = d.Control(c.box);
            AfxSendMessage(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text.c_str()));
            EXPECT_EQ(d.Text(box), c.text);
            EXPECT_EQ(h.ToolTip(box), c.clipped ? c.text : "");
        }
        d.End();
    });
}

// The application runs the main dialog as its main window and returns FALSE.
TEST_P(DialogBehaviourTest, ApplicationRunsTheDialogOnce)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    bool mainWindowIsTheDialog = false;
    d.WhenDialogUp(kMain, [&](HWND dialog) {
        CWnd* main = AfxGetMainWnd();
        mainWindowIsTheDialog = main != nullptr && main->m_hWnd == dialog;
        d.Harness().PressKey(dialog, Key::Escape);
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(mainWindowIsTheDialog);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(d.FindDialog(kMain), nullptr);
    EXPECT_STREQ(AfxGetAppName(), "Fretlore");
}

// The About box on its own: OK and Enter end it with 1; Escape, the close
// box and Alt+F4 with 2.
TEST_P(DialogBehaviourTest, AboutBoxWaysOut)
{
    ProgramFolder folder;
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    const std::tuple<const char*, DialogDriver::Script, INT_PTR> ways[] = {
        {"OK click", [&](HWND about) { h.Click(d.Control(about, IDOK)); }, IDOK},
        {"Enter", [&](HWND) { d.Press(Key::Enter); }, IDOK},
        {"Space", [&](HWND about) { h.PressKey(d.Control(about, IDOK), Key::Space); }, IDOK},
        {"Escape", [&](HWND about) { h.PressKey(about, Key::Escape); }, IDCANCEL},
        {"close box", [&](HWND about) { h.PressCloseBox(about); }, IDCANCEL},
        {"Alt+F4", [&](HWND about) { h.PressKey(about, Key::F4, Modifier::Alt); }, IDCANCEL},
    };
    for (const auto& [name, way, expected] : ways) {
        SCOPED_TRACE(name);
        EXPECT_EQ(d.RunAboutBox(way), expected);
        EXPECT_EQ(d.FindDialog(kAbout), nullptr);
    }
}

// The About box's texts, and OK as the default button and the only tab stop,
// with the focus.
TEST_P(DialogBehaviourTest, AboutBoxContent)
{
    ProgramFolder folder;
    DialogDriver& d = Driver();
    d.RunAboutBox([&](HWND about) {
        const std::vector<HWND> controls = d.Harness().Controls(about);
        ASSERT_EQ(controls.size(), 5u);
        const std::string version = d.Text(controls[0]);
        const std::string thanks = d.Text(controls[3]);
        EXPECT_TRUE(StartsWith(version, "Version " + TheProjectVersion().DisplayText() + "\n")) << version;
        EXPECT_TRUE(StartsWith(thanks, "Thank you for using this program!\n\n")) << thanks;
        EXPECT_EQ(Lines(thanks), 5);
        EXPECT_NE(thanks.find("Fretlore contributors"), std::string::npos);
        EXPECT_EQ(d.ControlId(controls[1]), IDOK);
        EXPECT_EQ(d.Text(controls[1]), "OK");
        EXPECT_EQ(d.DefaultButtonId(about), IDOK);
        EXPECT_EQ(d.FocusId(), IDOK);
        d.Press(Key::Tab);
        EXPECT_EQ(d.FocusId(), IDOK);
        d.End();
    });
}

// A dialog whose template is missing gives -1 and leaves its owner as it was.
TEST_P(DialogBehaviourTest, MissingTemplateGivesMinusOne)
{
    ProgramFolder folder;
    CDialog missing(999);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(missing.m_hWnd, nullptr);
    EXPECT_EQ(Driver().FindDialog(kAbout), nullptr);
}

const std::string kModeless = CModelessTestDlg::kCaption;
constexpr int kAutoCheck = CModelessTestDlg::kAutoCheck;
constexpr int kPlainCheck = CModelessTestDlg::kPlainCheck;

// Makes the test dialog beside the main one and shows it as the program
// shows such a window: without taking the focus.
// The shortcut commands `window` was sent: those no control sent.
std::vector<DialogDriver::SeenCommand> ShortcutCommands(const DialogDriver& d, HWND window)
{
    std::vector<DialogDriver::SeenCommand> commands = d.CommandsTo(window);
    std::erase_if(commands, [](const DialogDriver::SeenCommand& command) {
        return command.code != kShortcutNotification || command.from != 0;
    });
    return commands;
}

// How many commands that end a dialog (IDOK, IDCANCEL) `window` was sent.
long EndingCommands(const DialogDriver& d, HWND window)
{
    const std::vector<DialogDriver::SeenCommand> commands = d.CommandsTo(window);
    return std::count_if(commands.begin(), commands.end(), [](const DialogDriver::SeenCommand& command) {
        return command.id == IDOK || command.id == IDCANCEL;
    });
}

void ShowModeless(DialogDriver& d, CModelessTestDlg& modeless)
{
    ASSERT_TRUE(modeless.Create(CModelessTestDlg::kTemplateId));
    modeless.ShowWindow(SW_SHOWNOACTIVATE);
    d.Settle();
}

// A modeless dialog shown over the running main dialog leaves the activation
// and the focus where they were; the main dialog stays enabled and takes keys.
TEST_P(DialogBehaviourTest, ModelessDialogShowsWithoutTakingTheFocus)
{
    ProgramFolder folder(ModelessTestResources::Get());
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    CModelessTestDlg modeless;
    d.RunMainDialog([&](HWND dialog) {
        d.Focus(IDC_LIST_A);
        ShowModeless(d, modeless);
        ASSERT_NE(modeless.m_hWnd, nullptr);
        EXPECT_EQ(d.FindDialog(kModeless), modeless.m_hWnd);
        EXPECT_EQ(h.ActiveWindow(), dialog);
        EXPECT_EQ(d.Backend().GetFocus(), d.Control(IDC_LIST_A));
        EXPECT_TRUE(d.IsEnabled(dialog));
        d.Press(Key::Down);
        EXPECT_EQ(d.Selection(IDC_LIST_A), 1);
        EXPECT_EQ(d.SelectionChanges(), std::vector<int>{IDC_LIST_A});
        EXPECT_EQ(d.FindDialog(kModeless), modeless.m_hWnd);
        d.End();
    });
    EXPECT_EQ(modeless.windowsGone, 1);
}

// A message posted from another thread reaches the window on the windows'
// thread, in the order posted, only once the event loop turns; one posted to
// a window that goes before that reaches nothing.
TEST_P(DialogBehaviourTest, PostedMessagesFromAnotherThread)
{
    ProgramFolder folder(ModelessTestResources::Get());
    DialogDriver& d = Driver();
    CModelessTestDlg modeless;
    CModelessTestDlg gone;
    d.RunMainDialog([&](HWND) {
        ShowModeless(d, modeless);
        ASSERT_TRUE(gone.Create(CModelessTestDlg::kTemplateId));
        const HWND goneWindow = gone.m_hWnd;
        std::vector<BOOL> queued;
        std::thread([&] {
            queued.push_back(AfxPostMessage(modeless.m_hWnd, CModelessTestDlg::kPosted, 1));
            queued.push_back(AfxPostMessage(goneWindow, CModelessTestDlg::kPosted, 3));
            queued.push_back(AfxPostMessage(modeless.m_hWnd, CModelessTestDlg::kPosted, 2));
        }).join();
        EXPECT_EQ(queued, (std::vector<BOOL>{TRUE, TRUE, TRUE}));
        EXPECT_TRUE(modeless.postsHeard.empty());  // not from the posting thread
        gone.DestroyWindow();
        d.WaitFor([&] { return modeless.postsHeard.size() == 2; });
        d.Settle();
        EXPECT_EQ(modeless.postsHeard, (std::vector<WPARAM>{1, 2}));
        EXPECT_TRUE(gone.postsHeard.empty());
        EXPECT_EQ(gone.windowsGone, 1);
        d.End();
    });
}

// Once activated, Tab and Shift+Tab go round the modeless dialog's tab
// stops, past the disabled button, while the main dialog's run goes on.
TEST_P(DialogBehaviourTest, ModelessDialogTabOrder)
{
    ProgramFolder folder(ModelessTestResources::Get());
    DialogDriver& d = Driver();
    CModelessTestDlg modeless;
    const std::vector<int> expected = {kAutoCheck, kPlainCheck, CModelessTestDlg::kList, IDCANCEL,
                                       kAutoCheck};
    d.RunMainDialog([&](HWND) {
        ShowModeless(d, modeless);
        d.Harness().Activate(modeless.m_hWnd);
        std::vector<int> forward;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            forward.push_back(d.FocusId());
            d.Press(Key::Tab);
        }
        EXPECT_EQ(forward, expected);
        std::vector<int> backward;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            d.Press(Key::Tab, Modifier::Shift);
            backward.insert(backward.begin(), d.FocusId());
        }
        EXPECT_EQ(backward, expected);
        d.End();
    });
}

// Every way out of the modeless dialog destroys it alone: the main dialog's
// run goes on, hears no command, and takes keys again.
TEST_P(DialogBehaviourTest, ModelessDialogWaysOutCloseOnlyIt)
{
    ProgramFolder folder(ModelessTestResources::Get());
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    const std::pair<const char*, DialogDriver::Script> ways[] = {
        {"Escape", [&](HWND) { d.Press(Key::Escape); }},
        {"Enter on Close, the default button", [&](HWND) { d.Press(Key::Enter); }},
        {"Close clicked", [&](HWND window) { h.Click(d.Control(window, IDCANCEL)); }},
        {"close box", [&](HWND window) { h.PressCloseBox(window); }},
        {"the OK command",
         [&](HWND window) { AfxSendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }},
    };
    int picks = 0;
    const INT_PTR result = d.RunMainDialog([&](HWND dialog) {
        for (const auto& [name, way] : ways) {
            SCOPED_TRACE(name);
            CModelessTestDlg modeless;
            ShowModeless(d, modeless);
            const HWND window = modeless.m_hWnd;
            ASSERT_NE(window, nullptr);
            h.Activate(window);
            way(window);
            d.Settle();
            EXPECT_EQ(modeless.m_hWnd, nullptr);
            EXPECT_EQ(modeless.windowsGone, 1);
            EXPECT_EQ(d.FindDialog(kModeless), nullptr);
            EXPECT_TRUE(d.IsVisible(dialog));
            EXPECT_TRUE(d.IsEnabled(dialog));
            EXPECT_EQ(EndingCommands(d, dialog), 0);
            d.Focus(IDC_LIST_D);
            d.Press(Key::Down);
            EXPECT_EQ(d.Selection(IDC_LIST_D), ++picks);
        }
        d.End();
    });
    EXPECT_EQ(result, IDCANCEL);
}

// A modeless dialog owned by a modal box that has an owner of its own (the
// About box over the main dialog) takes input beside the box's modal run;
// Escape in it closes it alone, and the box runs on until its own Escape.
TEST_P(DialogBehaviourTest, ModelessDialogOverAModalBox)
{
    ProgramFolder folder(ModelessTestResources::Get());
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    CModelessTestDlg modeless;
    bool aboutRan = false;
    d.RunMainDialog([&](HWND dialog) {
        d.WhenDialogUp(kAbout, [&](HWND about) {
            aboutRan = true;
            ASSERT_TRUE(modeless.Create(CModelessTestDlg::kTemplateId, CWnd::FromHandlePermanent(about)));
            modeless.ShowWindow(SW_SHOWNOACTIVATE);
            d.Settle();
            EXPECT_EQ(h.ActiveWindow(), about);
            h.Activate(modeless.m_hWnd);
            EXPECT_EQ(d.FocusId(), kAutoCheck);
            d.Press(Key::Tab);
            EXPECT_EQ(d.FocusId(), kPlainCheck);
            d.Press(Key::Escape);
            d.Settle();
            EXPECT_EQ(modeless.m_hWnd, nullptr);
            EXPECT_EQ(modeless.windowsGone, 1);
            EXPECT_EQ(d.FindDialog(kAbout), about);
            EXPECT_EQ(EndingCommands(d, about), 0);
            EXPECT_FALSE(d.IsEnabled(dialog));
            h.PressKey(about, Key::Escape);
        });
        d.Click(IDC_ABOUT);
        EXPECT_TRUE(aboutRan);
        EXPECT_EQ(d.FindDialog(kAbout), nullptr);
        EXPECT_TRUE(d.IsEnabled(dialog));
        d.End();
    });
}

// When the main dialog goes, the modeless dialog it owns goes with it, and
// its object hears of that.
TEST_P(DialogBehaviourTest, ModelessDialogGoesWithItsOwner)
{
    ProgramFolder folder(ModelessTestResources::Get());
    DialogDriver& d = Driver();
    CModelessTestDlg modeless;
    HWND window = nullptr;
    const INT_PTR result = d.RunMainDialog([&](HWND) {
        ShowModeless(d, modeless);
        window = modeless.m_hWnd;
        d.End();
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_NE(window, nullptr);
    d.Settle();
    EXPECT_EQ(modeless.m_hWnd, nullptr);
    EXPECT_EQ(modeless.windowsGone, 1);
    EXPECT_EQ(d.FindDialog(kModeless), nullptr);
    EXPECT_FALSE(d.IsVisible(window));
}

// Check boxes report BN_CLICKED when clicked or pressed with Space; the
// automatic one toggles itself, the plain one leaves its state alone.
// BM_SETCHECK sets the state and reports nothing; BM_GETCHECK tells it.
TEST_P(DialogBehaviourTest, CheckBoxes)
{
    ProgramFolder folder(ModelessTestResources::Get());
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    CModelessTestDlg modeless;
    struct Case {
        const char* name;
        int id;
        bool bySpace;
        std::vector<int> states;  // after each of two presses
    };
    const Case cases[] = {
        {"automatic, clicked", kAutoCheck, false, {BST_CHECKED, BST_UNCHECKED}},
        {"automatic, Space", kAutoCheck, true, {BST_CHECKED, BST_UNCHECKED}},
        {"plain, clicked", kPlainCheck, false, {BST_UNCHECKED, BST_UNCHECKED}},
        {"plain, Space", kPlainCheck, true, {BST_UNCHECKED, BST_UNCHECKED}},
    };
    d.RunMainDialog([&](HWND) {
        ShowModeless(d, modeless);
        h.Activate(modeless.m_hWnd);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CButton& box = c.id == kAutoCheck ? modeless.m_autoCheck : modeless.m_plainCheck;
            ASSERT_NE(box.m_hWnd, nullptr);
            modeless.clicks.clear();
            std::vector<int> states;
            for (int press = 0; press < 2; ++press) {
                if (c.bySpace) {
                    d.Focus(box.m_hWnd);
                    d.Press(Key::Space);
                } else {
                    h.Click(box.m_hWnd);
                }
                states.push_back(box.GetCheck());
            }
            EXPECT_EQ(states, c.states);
            EXPECT_EQ(modeless.clicks, std::vector<int>(2, c.id));
        }
        modeless.clicks.clear();
        for (CButton* box : {&modeless.m_autoCheck, &modeless.m_plainCheck}) {
            box->SetCheck(BST_CHECKED);
            EXPECT_EQ(box->GetCheck(), BST_CHECKED);
            EXPECT_EQ(AfxSendMessage(box->m_hWnd, BM_GETCHECK), static_cast<LRESULT>(BST_CHECKED));
            box->SetCheck(BST_UNCHECKED);
            EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
        }
        d.Settle();
        EXPECT_TRUE(modeless.clicks.empty());
        d.End();
    });
}

// Ctrl+D on a focused drop-down list is the dialog's shortcut, modal or
// modeless: the command reaches the dialog (and a table entry for it) and
// the list does not take the key; D alone is the list's.
TEST_P(DialogBehaviourTest, ShortcutFromADropDownList)
{
    ProgramFolder folder(ModelessTestResources::Get());
    folder.AddDataFile("complete.ini");
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    constexpr UINT kMainCommand = 951;
    const WindowBackend::Shortcut mainShortcut[] = {{.key = 'D', .control = true, .command = kMainCommand}};
    CModelessTestDlg modeless;
    d.RunMainDialog([&](HWND dialog) {
        SCOPED_TRACE("the main dialog's modal run");
        d.Backend().SetShortcuts(dialog, mainShortcut);
        d.Focus(IDC_LIST_D);  // list D: a D alone would pick its next item
        d.Press(Key::D, Modifier::Control);
        const std::vector<DialogDriver::SeenCommand> expected = {
            {dialog, kMainCommand, kShortcutNotification, 0}};
        EXPECT_EQ(ShortcutCommands(d, dialog), expected);
        EXPECT_EQ(d.Selection(IDC_LIST_D), 0);
        EXPECT_TRUE(d.SelectionChanges().empty());
        d.Press(Key::D);
        EXPECT_EQ(ShortcutCommands(d, dialog), expected);
        EXPECT_EQ(d.Selection(IDC_LIST_D), 1);

        SCOPED_TRACE("the modeless dialog's");
        ShowModeless(d, modeless);
        h.Activate(modeless.m_hWnd);
        d.Focus(d.Control(modeless.m_hWnd, CModelessTestDlg::kList));
        d.Press(Key::D, Modifier::Control);
        EXPECT_EQ(modeless.shortcutsHeard, 1);
        d.Press(Key::D);
        EXPECT_EQ(modeless.shortcutsHeard, 1);
        EXPECT_EQ(ShortcutCommands(d, dialog), expected);
        d.End();
    });
}

// The disabled Play button bears the tooltip that says why; a new text
// replaces it and an empty one takes it away.
TEST_P(DialogBehaviourTest, ToolTipOnADisabledControl)
{
    ProgramFolder folder(ModelessTestResources::Get());
    DialogDriver& d = Driver();
    BackendHarness& h = d.Harness();
    CModelessTestDlg modeless;
    d.RunMainDialog([&](HWND) {
        ShowModeless(d, modeless);
        const HWND play = d.Control(modeless.m_hWnd, CModelessTestDlg::kPlay);
        EXPECT_FALSE(d.IsEnabled(play));
        EXPECT_EQ(h.ToolTip(play), CModelessTestDlg::kPlayToolTip);
        EXPECT_EQ(h.ToolTip(d.Control(modeless.m_hWnd, IDCANCEL)), "");
        CWnd* button = modeless.GetDlgItem(CModelessTestDlg::kPlay);
        ASSERT_NE(button, nullptr);
        button->SetToolTip("Sound is off");
        EXPECT_EQ(h.ToolTip(play), "Sound is off");
        button->SetToolTip("");
        EXPECT_EQ(h.ToolTip(play), "");
        d.End();
    });
}

}  // namespace
