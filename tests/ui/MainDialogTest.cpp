// The main dialog on real widgets: start-up fill, picks by keyboard and
// mouse, keyboard handling, closing, the system menu, the About box's
// modality, minimised painting and the application object's run.

#include "QtTestSupport.h"
#include "res/ChordListControls.h"

#include "app/FretloreApp.h"
#include "chords/ChordCatalogue.h"
#include "chords/ChordLookup.h"
#include "res/DialogTemplates.h"
#include "ui/FretloreDlg.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the real main dialog through its own modal loop and checks what a user would see and do. A
// test puts a program folder in place, then hands RunMain a script that acts on the window once it
// is up and ends by closing it, which lets the modal call return. Whatever opens a further modal
// window (message box, About box, menu) blocks until that window closes, so its handler is
// registered before the action that opens it. Findings leave a script through variables captured
// by reference. The backend's recordings, the list of seen message boxes and theApp are shared by
// the tests, so SetUp puts the first two back to a known state.
const QString kMainCaption = QStringLiteral("Fretlore");
const QString kAboutCaption = QStringLiteral("About this program");

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ArmWatchdog();
        // Tests compare whole recordings, such as selectionChanges against an exact vector, so
        // entries left by an earlier test would make them fail.
        Backend().Reset();
        MessageBoxes().seen.clear();
        // StartupWithoutFile switches this off while it runs, so the value is set again here
        // rather than taken over from the test before.
        MessageBoxes().dismissUnexpected = true;
    }

    // Runs the main dialog as the application does, with `script` acting
    // once its window is up; returns the run's result.
    static INT_PTR RunMain(const std::function<void(QtDialogWindow*)>& script)
    {
        // The dialog lives on this stack frame, so the pointer given to theApp is good only until
        // this function returns.
        CFretloreDlg dlg;
        theApp.m_pMainWnd = &dlg;
        // Registered before DoModal, which does not return while the dialog is up. The script has
        // to end the dialog, or the run has no result to give back.
        WhenDialogUp(kMainCaption, script);
        const INT_PTR result = dlg.DoModal();
        // Cleared while dlg still exists, so that theApp is not left holding a pointer to a
        // destroyed dialog between runs.
        theApp.m_pMainWnd = nullptr;
        return result;
    }
};

// The key goes straight to the given widget, whether or not it has the focus. That is why a script
// can send Escape to the dialog itself.
void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
}

// The key goes to whichever widget has the focus at that moment, so this also tests where the
// focus is. Use it where Tab order or the focused button matters, and Press where the target is
// fixed.
void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// Focus can arrive later than the call, for example while the window is still being activated, so
// this waits for it. A failed ASSERT leaves this helper but not the caller, which goes on with its
// next step.
void Focus(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
}

// Picks `position` in `list` with the mouse: opens it and clicks the item.
void ClickItem(QComboBox* list, int position)
{
    // The first click opens the list's pop-up; its view is a separate widget, and the item has no
    // position to click until that view is visible.
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
    const QModelIndex index = list->model()->index(position, 0);
    // Without scrolling, a late item such as position 23 could lie outside the viewport, and the
    // click at its rectangle's centre would miss it.
    view->scrollTo(index);
    const QPoint where = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), where);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    // Waiting for the pop-up to go means the pick is done before the caller checks the box, and
    // the next ClickItem starts from a closed list.
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
}

// In the order BoxTexts returns them: the tab boxes 1009 to 1015 for lists A to G, then the file's
// version and its author. So index 3 is box 1012, the tab of D.
const std::vector<std::string> kCompleteStartTexts = {"x02220", "x24442", "x32010", "xx0232",     "022100",
                                                      "133211", "320003", "2.5",    "Test Author"};
// Seven tab boxes plus version and author.
const std::vector<std::string> kNineEmpty(9, "");

// A complete file fills all nine boxes; each list shows its first item and
// no selection handler has run.
TEST_F(MainDialogTest, StartupWithCompleteFile)
{
    // Declared before the run so that the data file is there when the dialog starts, and kept to
    // the end of the test.
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    std::vector<std::string> texts;
    // Starts with an entry that is no control id: if the script did not run, the check for an
    // empty list below fails instead of passing unnoticed.
    std::vector<int> changes = {-1};
    const INT_PTR result = RunMain([&](QtDialogWindow* dialog) {
        texts = BoxTexts(dialog);
        // Copied before the script does anything to a list, so it holds what start-up alone
        // caused.
        changes = Backend().selectionChanges;
        for (const ChordList& list : ChordCatalogue::Get().Lists()) {
            // Control ids do not follow the letters (A is 1003, B is 1002), so the list is looked
            // up by its letter and not worked out from an offset.
            QComboBox* combo = List(dialog, FindChordListControls(list.letter)->list);
            EXPECT_EQ(combo->count(), list.Count()) << list.letter;
            EXPECT_EQ(combo->currentIndex(), 0) << list.letter;
            EXPECT_EQ(combo->currentText().toStdString(), list.items[0].label) << list.letter;
            for (int i = 0; i < combo->count(); ++i) {
                ASSERT_EQ(combo->itemText(i).toStdString(), list.items[static_cast<std::size_t>(i)].label);
            }
        }
        Press(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(texts, kCompleteStartTexts);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(MessageBoxes().seen.empty());
}

// An empty file is a file: no message, and nine empty boxes.
TEST_F(MainDialogTest, StartupWithEmptyFile)
{
    ProgramFolder folder;
    folder.AddDataFile("empty.ini");
    std::vector<std::string> texts;
    RunMain([&](QtDialogWindow* dialog) {
        texts = BoxTexts(dialog);
        Press(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(texts, kNineEmpty);
    EXPECT_TRUE(MessageBoxes().seen.empty());
}

// Without the file: one message box, titled with the executable's name,
// before the window shows; then nine empty boxes, and picks stay empty.
TEST_F(MainDialogTest, StartupWithoutFile)
{
    struct Case {
        const char* executable;
        const char* caption;
    };
    // The caption is the file name without its last extension: "Chord.Book.exe" loses ".exe" but
    // keeps the dot inside, and a name without an extension stays whole.
    const Case cases[] = {
        {"Fretlore", "Fretlore"}, {"Chordbook", "Chordbook"}, {"Chord.Book.exe", "Chord.Book"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable);
        // SetUp runs once for the whole test, not once per case, so the loop has to clear the list
        // itself for the count of one below to hold.
        MessageBoxes().seen.clear();
        // This message box is expected, so it is left for the handler below, which presses its
        // button. The script turns dismissal on again once the main window is up.
        MessageBoxes().dismissUnexpected = false;
        ProgramFolder folder(c.executable);
        // Starts at the failing value, so the test also fails if the handler is not reached.
        bool mainVisibleDuringBox = true;
        WhenMessageBoxUp([&](QMessageBox* box) {
            mainVisibleDuringBox = FindDialog(kMainCaption) != nullptr;
            ASSERT_EQ(box->buttons().size(), 1);
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        std::vector<std::string> texts;
        std::vector<std::string> afterPick;
        RunMain([&](QtDialogWindow* dialog) {
            MessageBoxes().dismissUnexpected = true;
            texts = BoxTexts(dialog);
            Focus(List(dialog, 1003));
            // With the complete file this same pick in list A shows "577655"; here there is no tab
            // to find, so the box has to stay empty although the selection moves.
            Press(List(dialog, 1003), Qt::Key_Down);
            EXPECT_EQ(List(dialog, 1003)->currentIndex(), 1);
            afterPick = BoxTexts(dialog);
            Press(dialog, Qt::Key_Escape);
        });
        ASSERT_EQ(MessageBoxes().seen.size(), 1u);
        const SeenMessageBox& seen = MessageBoxes().seen[0];
        EXPECT_EQ(seen.title.toStdString(), c.caption);
        EXPECT_EQ(seen.text.toStdString(), kMissingDataFileText);
        // Two line breaks, so the message is laid out in three lines.
        EXPECT_EQ(seen.text.count(u'\n'), 2);
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_FALSE(mainVisibleDuringBox);
        // The owner already exists and carries the main caption, but is not yet shown: the box
        // comes up during the dialog's start-up.
        EXPECT_FALSE(seen.ownerVisible);
        EXPECT_EQ(seen.ownerCaption, kMainCaption);
        EXPECT_EQ(texts, kNineEmpty);
        EXPECT_EQ(afterPick, kNineEmpty);
    }
}

// Arrow keys on a closed list pick: position 10 of D is the third "D/F#",
// chord key "D/F#2"; one further, a chord without a tab empties the box.
TEST_F(MainDialogTest, PickByArrowKeys)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        QComboBox* list = List(dialog, 1005);
        Focus(list);
        // The list starts at position 0, so ten presses end at position 10, passing through each
        // position between.
        for (int i = 0; i < 10; ++i) {
            Press(list, Qt::Key_Down);
        }
        EXPECT_EQ(list->currentIndex(), 10);
        EXPECT_EQ(list->currentText(), QStringLiteral("D/F#"));
        // Equal labels are told apart by a number after the name, and the third one has 2. The box
        // must show the tab of that key, not the "xx0232" of plain D.
        EXPECT_EQ(Box(dialog, 1012)->text(), QStringLiteral("2x0232"));
        // One notification for each key press, from list D and from no other control.
        EXPECT_EQ(Backend().selectionChanges, std::vector<int>(10, 1005));
        // The box must be cleared here; keeping "2x0232" would show the previous chord's tab
        // beside the new chord.
        Press(list, Qt::Key_Down);
        EXPECT_EQ(Box(dialog, 1012)->text(), QString());
        Press(list, Qt::Key_Home);
        EXPECT_EQ(Box(dialog, 1012)->text(), QStringLiteral("xx0232"));
        Press(dialog, Qt::Key_Escape);
    });
}

// Mouse picks: the sixth "G" and the first "G5" share the key "G5".
TEST_F(MainDialogTest, PickByMouse)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        QComboBox* list = List(dialog, 1008);
        QLineEdit* box = Box(dialog, 1015);
        // Position 5 is the sixth "G". Numbering repeats from the second one as 1 gives it the key
        // "G5", the same as the first chord really labelled "G5" at position 23, so both picks
        // show one tab.
        ClickItem(list, 5);
        EXPECT_EQ(list->currentIndex(), 5);
        EXPECT_EQ(box->text(), QStringLiteral("3x0033"));
        // A pick with another tab in between: without it the box would already hold "3x0033", and
        // the third pick would prove nothing.
        ClickItem(list, 1);
        EXPECT_EQ(box->text(), QStringLiteral("355433"));
        ClickItem(list, 23);
        EXPECT_EQ(list->currentText(), QStringLiteral("G5"));
        EXPECT_EQ(box->text(), QStringLiteral("3x0033"));
        EXPECT_EQ(Backend().selectionChanges, std::vector<int>(3, 1008));
        Press(dialog, Qt::Key_Escape);
    });
}

// A list with no selection reports -1: "Error!", until the next valid pick.
TEST_F(MainDialogTest, NoSelectionShowsError)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        QComboBox* list = List(dialog, 1002);
        const HWND listHandle = QtBackend::HandleOf(list);
        // CB_SETCURSEL with -1 clears the selection and returns CB_ERR by definition, so that
        // result is not a failure here.
        EXPECT_EQ(AfxSendMessage(listHandle, CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
        EXPECT_EQ(list->currentIndex(), -1);
        // Setting the selection by message sends no CBN_SELCHANGE, so the test sends the
        // notification itself, packed as the control would: id in the low word, code in the high
        // word, the list's handle in the other parameter.
        AfxSendMessage(QtBackend::HandleOf(dialog), WM_COMMAND, MAKEWPARAM(1002, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(listHandle));
        EXPECT_EQ(Box(dialog, 1010)->text(), QStringLiteral("Error!"));
        Focus(list);
        // From no selection, Down goes to position 0, which shows that the handler recovers and
        // overwrites the error text.
        Press(list, Qt::Key_Down);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(Box(dialog, 1010)->text(), QStringLiteral("x24442"));
        Press(dialog, Qt::Key_Escape);
    });
}

// A pick writes its own list's tab box and nothing else.
TEST_F(MainDialogTest, PickTouchesOnlyItsOwnBox)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        SCOPED_TRACE(list.letter);
        // A new run for each list, so that every comparison starts from the start-up texts and not
        // from an earlier pick.
        RunMain([&](QtDialogWindow* dialog) {
            const std::vector<std::string> before = BoxTexts(dialog);
            QComboBox* combo = List(dialog, FindChordListControls(list.letter)->list);
            Focus(combo);
            Press(combo, Qt::Key_Down);
            const std::vector<std::string> after = BoxTexts(dialog);
            // Tab box ids run on from 1009 in the order of BoxTexts, so the difference is the
            // index: for D, 1012 - 1009 = 3.
            const auto own = static_cast<std::size_t>(FindChordListControls(list.letter)->tabBox - 1009);
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (i != own) {
                    EXPECT_EQ(after[i], before[i]) << i;
                }
            }
            // At position 1 the complete file has a tab for A, D and G. For B, C, E and F the box
            // goes from its start text to empty, so an untouched box would fail here too.
            EXPECT_EQ(after[own], list.letter == 'A'   ? "577655"
                                  : list.letter == 'D' ? "x5777x"
                                  : list.letter == 'G' ? "355433"
                                                       : "");
            Press(dialog, Qt::Key_Escape);
        });
    }
}

// Tab and Shift+Tab visit the sixteen tab stops in template order, from list A.
TEST_F(MainDialogTest, TabOrder)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    // Seven pairs of list and box, then the two buttons. The version and author boxes are missing
    // because Tab does not stop at them.
    const QStringList expected = {"Chord list A", "Tab A", "Chord list B", "Tab B", "Chord list C", "Tab C",
                                  "Chord list D", "Tab D", "Chord list E", "Tab E", "Chord list F", "Tab F",
                                  "Chord list G", "Tab G", "About",        "Exit"};
    RunMain([&](QtDialogWindow* dialog) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QStringList forward;
        // The name is read before Tab is pressed, so the seventeenth reading comes after sixteen
        // steps and shows the wrap back to list A.
        for (int i = 0; i < 17; ++i) {
            forward << QApplication::focusWidget()->accessibleName();
            PressOnFocus(Qt::Key_Tab);
        }
        EXPECT_EQ(forward, expected + QStringList{"Chord list A"});
        QStringList backward;
        // The forward loop ends on Tab A, one stop past the wrap. Here the key comes first and the
        // name is put in front: the first step gives list A, the last of the seventeen gives list
        // A again, and the result reads in forward order.
        for (int i = 0; i < 17; ++i) {
            PressOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
            backward.prepend(QApplication::focusWidget()->accessibleName());
        }
        EXPECT_EQ(backward, expected + QStringList{"Chord list A"});
        Press(dialog, Qt::Key_Escape);
    });
}

// Enter presses About from any list or box; on Exit it presses Exit.
TEST_F(MainDialogTest, EnterPressesTheDefaultButton)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    const int focusIds[] = {1003, 1009, 1002, 1012, 1008, 1015, 1016};
    const INT_PTR result = RunMain([&](QtDialogWindow* dialog) {
        for (int id : focusIds) {
            SCOPED_TRACE(id);
            Focus(dialog->ControlWidget(id));
            bool aboutOpened = false;
            // Pressing Enter runs the About box's own modal loop inside the key event, so
            // PressOnFocus returns only after this handler has closed it. That is why aboutOpened
            // can be checked right after.
            WhenDialogUp(kAboutCaption, [&](QtDialogWindow* about) {
                aboutOpened = true;
                Press(about, Qt::Key_Escape);
            });
            PressOnFocus(Qt::Key_Return);
            EXPECT_TRUE(aboutOpened);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(dialog->isEnabled());
        }
        Focus(dialog->ControlWidget(IDCANCEL));
        // The keypad's Enter is a different key code from Return, so this covers both. The focused
        // Exit button takes the key ahead of the default button About.
        PressOnFocus(Qt::Key_Enter, Qt::KeypadModifier);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// Every way of closing ends the run with 2.
TEST_F(MainDialogTest, EveryWayOutEndsWithCancel)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    const std::vector<std::pair<const char*, std::function<void(QtDialogWindow*)>>> ways = {
        {"Escape", [](QtDialogWindow* d) { Press(List(d, 1004), Qt::Key_Escape); }},
        {"Exit button",
         [](QtDialogWindow* d) { QTest::mouseClick(d->ControlWidget(IDCANCEL), Qt::LeftButton); }},
        {"Space on Exit",
         [](QtDialogWindow* d) {
             Focus(d->ControlWidget(IDCANCEL));
             PressOnFocus(Qt::Key_Space);
         }},
        {"close box", [](QtDialogWindow* d) { d->close(); }},
        {"Alt+F4", [](QtDialogWindow* d) { Press(d, Qt::Key_F4, Qt::AltModifier); }},
        {"system command Close",
         [](QtDialogWindow* d) { AfxSendMessage(QtBackend::HandleOf(d), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        bool stillUp = true;
        // The way is copied into the lambda by name because C++17 does not let a lambda capture a
        // structured binding directly.
        const INT_PTR result = RunMain([&, w = way](QtDialogWindow* dialog) {
            w(dialog);
            stillUp = dialog->isVisible() && FindDialog(kMainCaption) != nullptr;
        });
        EXPECT_EQ(result, IDCANCEL);
        // The window must be gone before the next way starts, since the scripts find the main
        // dialog by its caption.
        EXPECT_EQ(FindDialog(kMainCaption), nullptr);
    }
}

// The About box is modal: the main window is disabled and takes no clicks or
// keys meanwhile, and is enabled again afterwards; it opens again unchanged.
TEST_F(MainDialogTest, AboutIsModalAndReopens)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        QStringList firstTexts;
        QStringList secondTexts;
        auto textsOf = [](QtDialogWindow* about) {
            QStringList texts;
            for (const auto& control : about->Controls()) {
                // Labels without text are left out, so that what is compared is the wording alone.
                if (auto* label = qobject_cast<QLabel*>(control.widget);
                    label != nullptr && !label->text().isEmpty()) {
                    texts << label->text();
                }
            }
            return texts;
        };
        int aboutBoxes = 0;
        WhenDialogUp(kAboutCaption, [&](QtDialogWindow* about) {
            ++aboutBoxes;
            firstTexts = textsOf(about);
            // Checked from inside the handler, because the main window is disabled only while the
            // About box is up.
            EXPECT_FALSE(dialog->isEnabled());
            // Clicks and keys on the main window change nothing.
            QTest::mouseClick(dialog->ControlWidget(1016), Qt::LeftButton);
            Press(List(dialog, 1003), Qt::Key_Return);
            Press(List(dialog, 1003), Qt::Key_Down);
            // Had the disabled list taken the Down key, it would now be at position 1.
            EXPECT_EQ(List(dialog, 1003)->currentIndex(), 0);
            EXPECT_EQ(aboutBoxes, 1);
            QTest::mouseClick(about->ControlWidget(IDOK), Qt::LeftButton);
        });
        // Returns only when the About box has been closed by its OK button, so the checks below
        // see the state after it.
        QTest::mouseClick(dialog->ControlWidget(1016), Qt::LeftButton);
        EXPECT_EQ(aboutBoxes, 1);
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_EQ(FindDialog(kAboutCaption), nullptr);

        WhenDialogUp(kAboutCaption, [&](QtDialogWindow* about) {
            ++aboutBoxes;
            secondTexts = textsOf(about);
            Press(about, Qt::Key_Return);
        });
        // The second opening goes through Enter on a list instead of the mouse, so both routes
        // must lead to the same box.
        Focus(List(dialog, 1003));
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(aboutBoxes, 2);
        EXPECT_EQ(secondTexts, firstTexts);
        EXPECT_EQ(firstTexts.size(), 2);
        EXPECT_TRUE(dialog->isEnabled());
        Press(dialog, Qt::Key_Escape);
    });
}

// System commands 0x10 to 0x1F open the About box; others do not.
TEST_F(MainDialogTest, SystemCommandsThatOpenAbout)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    std::vector<std::pair<UINT, bool>> cases;
    // Windows keeps the low four bits of a system command for itself, so a command is compared
    // after masking with 0xFFF0. All sixteen ids here become 0x10; 0x0F becomes 0 and 0x20 stays
    // 0x20, so the neighbours do not match.
    for (UINT id = 0x10; id <= 0x1F; ++id) {
        cases.emplace_back(id, true);
    }
    // 0x10010 masked with 0xFFF0 leaves 0x10, so it opens the box; 0x110 below keeps its higher
    // bit within the word and does not.
    cases.emplace_back(0x10010u, true);  // bits above the low word are ignored
    for (UINT id : {0x00u, 0x0Fu, 0x20u, 0x21u, 0x110u, SC_MOVE, SC_MAXIMIZE, SC_SIZE}) {
        cases.emplace_back(id, false);
    }
    RunMain([&](QtDialogWindow* dialog) {
        for (const auto& [id, opens] : cases) {
            bool opened = false;
            // The timer fires in one of two places. If the command opens the About box, it fires
            // in that box's modal loop and closes it; otherwise it waits for processEvents below.
            QTimer::singleShot(0, [&opened] {
                if (QtDialogWindow* about = FindDialog(kAboutCaption)) {
                    opened = true;
                    Press(about, Qt::Key_Escape);
                }
            });
            AfxSendMessage(QtBackend::HandleOf(dialog), WM_SYSCOMMAND, id, 0);
            // Needed for the commands that open nothing: it lets the pending timer run now, while
            // the variable it refers to still exists and before the next command is sent.
            QCoreApplication::processEvents();
            EXPECT_EQ(opened, opens) << std::hex << id;
            EXPECT_TRUE(dialog->isVisible()) << std::hex << id;
        }
        // Close is not About either: it ends the dialog.
        bool opened = false;
        QTimer::singleShot(0, [&opened] { opened = FindDialog(kAboutCaption) != nullptr; });
        AfxSendMessage(QtBackend::HandleOf(dialog), WM_SYSCOMMAND, SC_CLOSE, 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened);
    });
}

// The system menu opens on the dialog's ground (right click), with Shift+F10
// and with the Menu key: Minimize, Close, a separator and the About item.
TEST_F(MainDialogTest, SystemMenu)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    const std::vector<std::pair<const char*, std::function<void(QtDialogWindow*)>>> openers = {
        {"right click",
         [](QtDialogWindow* d) {
             // The event is sent straight to the dialog, at a point near its corner, with the same
             // point given in both window and screen coordinates.
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), d->mapToGlobal(QPoint(3, 3)));
             QApplication::sendEvent(d, &event);
         }},
        {"Shift+F10", [](QtDialogWindow* d) { Press(List(d, 1005), Qt::Key_F10, Qt::ShiftModifier); }},
        {"Menu key", [](QtDialogWindow* d) { Press(Box(d, 1011), Qt::Key_Menu); }},
    };
    RunMain([&](QtDialogWindow* dialog) {
        for (const auto& [name, open] : openers) {
            SCOPED_TRACE(name);
            QStringList items;
            bool aboutOpened = false;
            // The menu is not one of the dialogs, so it is recognised as the active pop-up; the
            // finder gives null while there is none or while it is of another kind.
            WhenUp([]() -> QWidget* { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                   [&](QWidget* popup) {
                       // The cast needs no check, because the finder returns nothing but a QMenu.
                       auto* menu = static_cast<QMenu*>(popup);
                       for (QAction* action : menu->actions()) {
                           items << (action->isSeparator() ? QStringLiteral("-") : action->text());
                       }
                       // Set up before the key press, since choosing the item leads to another
                       // modal box that this handler has to close.
                       WhenDialogUp(kAboutCaption, [&](QtDialogWindow* about) {
                           aboutOpened = true;
                           Press(about, Qt::Key_Escape);
                       });
                       // A is the marked letter of "&About Fretlore...", so the item is picked as
                       // a keyboard user would pick it.
                       QTest::keyClick(menu, Qt::Key_A);
                   });
            open(dialog);
            // The menu and the box may still be on their way when the opener returns, so this
            // waits before the results are checked.
            EXPECT_TRUE(QTest::qWaitFor([&] { return aboutOpened; }));
            // The ampersand marks the access letter (n, C and A), and the tab character separates
            // the item's text from the shortcut shown at the right.
            EXPECT_EQ(items, (QStringList{"Mi&nimize", "&Close\tAlt+F4", "-", "&About Fretlore..."}));
            EXPECT_TRUE(aboutOpened);
            EXPECT_TRUE(dialog->isVisible());
        }
        // Close on the system menu ends the run.
        WhenUp([]() -> QWidget* { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
               [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_C); });
        // C is Close's access letter, so this menu ends the dialog and the script needs no Escape.
        Press(List(dialog, 1003), Qt::Key_F10, Qt::ShiftModifier);
    });
    EXPECT_EQ(FindDialog(kMainCaption), nullptr);
}

// Every control has a name a screen reader can say.
TEST_F(MainDialogTest, AccessibleNames)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        const std::vector<std::pair<int, QString>> named = {
            {1003, "Chord list A"}, {1002, "Chord list B"}, {1004, "Chord list C"},
            {1005, "Chord list D"}, {1006, "Chord list E"}, {1007, "Chord list F"},
            {1008, "Chord list G"}, {1009, "Tab A"},        {1010, "Tab B"},
            {1011, "Tab C"},        {1012, "Tab D"},        {1013, "Tab E"},
            {1014, "Tab F"},        {1015, "Tab G"},        {1019, "Ini file version"},
            {1020, "Author"},       {1016, "About"},        {2, "Exit"},
        };
        for (const auto& [id, name] : named) {
            EXPECT_EQ(dialog->ControlWidget(id)->accessibleName(), name) << id;
        }
        // The count covers the whole template, so the loop below also reaches the controls that
        // the table above does not name, such as static texts.
        ASSERT_EQ(dialog->Controls().size(), 38u);
        for (const auto& control : dialog->Controls()) {
            EXPECT_FALSE(control.widget->accessibleName().isEmpty()) << control.id;
        }
        Press(dialog, Qt::Key_Escape);
    });
}

// The window: caption, a task-bar window with minimise and close but no
// maximise, of the template's size in dialog units of the UI font, fixed.
TEST_F(MainDialogTest, WindowShapeAndBoxes)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        EXPECT_EQ(dialog->windowTitle(), kMainCaption);
        const Qt::WindowFlags flags = dialog->windowFlags();
        // Qt::Dialog contains the Qt::Window bit, so testing that bit alone would accept a dialog
        // window as well. Comparing the whole type field does not.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        // Template sizes are in dialog units, a quarter of the font's average character width
        // across and an eighth of its height down. With a base of 8 by 16 pixels, 182 by 150 units
        // are 364 by 300 pixels, so the expected size must come from the running font.
        const DialogBaseUnits units = DialogBaseUnits::ForFont(QApplication::font());
        EXPECT_EQ(dialog->size(), QSize(units.ToPixelsX(182), units.ToPixelsY(150)));
        // Equal smallest and largest sizes are what keep the user from resizing the window.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        const QRect tabA = Box(dialog, 1009)->geometry();
        EXPECT_EQ(tabA,
                  QRect(units.ToPixelsX(110), units.ToPixelsY(15), units.ToPixelsX(55), units.ToPixelsY(12)));

        // Tab boxes are read-only but take the focus; the version and author
        // boxes take it only from a click.
        QLineEdit* tab = Box(dialog, 1012);
        EXPECT_TRUE(tab->isReadOnly());
        EXPECT_TRUE(tab->hasFrame());
        // StrongFocus takes the focus from Tab and from a click; ClickFocus, expected of the
        // version and author boxes below, leaves them out of the Tab order.
        EXPECT_EQ(tab->focusPolicy(), Qt::StrongFocus);
        Focus(tab);
        // Typing and deleting must both leave the start-up tab of D as it was.
        QTest::keyClicks(tab, "abc");
        Press(tab, Qt::Key_Backspace);
        EXPECT_EQ(tab->text(), QStringLiteral("xx0232"));
        // Its text can be selected and copied.
        QApplication::clipboard()->clear();
        // The clipboard was emptied just before, so the text found on it can only come from this
        // copy.
        Press(tab, Qt::Key_A, Qt::ControlModifier);
        Press(tab, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("xx0232"));
        for (int id : {1019, 1020}) {
            EXPECT_TRUE(Box(dialog, id)->isReadOnly());
            EXPECT_FALSE(Box(dialog, id)->hasFrame());
            EXPECT_EQ(Box(dialog, id)->focusPolicy(), Qt::ClickFocus);
        }
        auto* about = qobject_cast<QPushButton*>(dialog->ControlWidget(1016));
        // This is what makes Enter in a list or box open the About box.
        EXPECT_TRUE(about->isDefault());
        Press(dialog, Qt::Key_Escape);
    });
}

// Box texts are bytes: shown as UTF-8 when valid, else as Windows-1252, and
// read back as the same bytes.
TEST_F(MainDialogTest, BoxTextsAreBytes)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        const HWND box = QtBackend::HandleOf(Box(dialog, 1013));
        // A lone E9 starts a UTF-8 sequence that does not go on, and a lone 80 cannot start one,
        // so both fall back to Windows-1252 and show as e acute and the euro sign. C3 A9 is valid
        // UTF-8 and also shows as e acute, so the shown text alone does not tell which bytes to
        // give back.
        const std::pair<std::string, QString> cases[] = {
            {"x0\xE9", QStringLiteral("x0\u00E9")},
            {"\x80 x", QStringLiteral("\u20AC x")},
            {"\xC3\xA9 ok", QStringLiteral("\u00E9 ok")},
        };
        for (const auto& [bytes, shown] : cases) {
            AfxSendMessage(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes.c_str()));
            EXPECT_EQ(Box(dialog, 1013)->text(), shown);
            char buffer[64] = {};
            // WM_GETTEXT takes the buffer size with room for the closing null but returns the
            // length without it, so the result can be used directly as the string's length.
            const LRESULT length =
                AfxSendMessage(box, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
            EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), bytes);
        }
        Press(dialog, Qt::Key_Escape);
    });
}

// The window icon is icon group 128, and dragging the minimised window shows it.
TEST_F(MainDialogTest, WindowIcon)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        EXPECT_FALSE(dialog->windowIcon().isNull());
        const QList<QSize> sizes = dialog->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        const LRESULT dragIcon = AfxSendMessage(QtBackend::HandleOf(dialog), WM_QUERYDRAGICON);
        EXPECT_NE(dragIcon, 0);
        // Equal cache keys mean that both icons share the same contents, which is a stricter test
        // than comparing their sizes.
        EXPECT_EQ(Backend().IconOf(reinterpret_cast<HICON>(dragIcon))->cacheKey(),
                  dialog->windowIcon().cacheKey());
        Press(dialog, Qt::Key_Escape);
    });
}

// The running window names the desktop entry that the package installs, so a
// Wayland desktop matches it to its menu entry and icon.
TEST_F(MainDialogTest, DesktopFileNameNamesTheDesktopEntry)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        const QString name = QGuiApplication::desktopFileName();
        // An empty name would turn the path below into a bare ".desktop", so it is ruled out
        // first.
        EXPECT_FALSE(name.isEmpty());
        // Qt's desktop file name goes without the ".desktop" ending, so it is added here to get
        // the file's name in the source tree.
        const std::filesystem::path entry =
            std::filesystem::path(FRETLORE_SOURCE_DIR) / "packaging" / (name.toStdString() + ".desktop");
        EXPECT_TRUE(std::filesystem::exists(entry)) << entry;
        Press(dialog, Qt::Key_Escape);
    });
}

// Minimised, the dialog paints its icon centred: (client - icon + 1) / 2,
// truncated toward zero; not minimised, it paints no icon.
TEST_F(MainDialogTest, MinimisedPainting)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        // repaint paints at once, so the recording can be checked on the next line without running
        // the event loop.
        dialog->repaint();
        EXPECT_TRUE(Backend().drawnIcons.empty());
        struct Case {
            int width;
            int height;
            int x;
            int y;
        };
        // The icon is 32 by 32. Width 160 gives 129 / 2 = 64 and height 29 gives -2 / 2 = -1.
        // Height 30 gives -1 / 2 = 0 and width 0 gives -31 / 2 = -15; rounding down would give -1
        // and -16, so these two cases hold the truncation toward zero.
        const Case cases[] = {
            {32, 32, 0, 0}, {31, 30, 0, 0}, {33, 34, 1, 1}, {160, 29, 64, -1}, {0, 200, -15, 84}};
        const LRESULT icon = AfxSendMessage(QtBackend::HandleOf(dialog), WM_QUERYDRAGICON);
        for (const Case& c : cases) {
            Backend().drawnIcons.clear();
            Backend().pretendIconic = true;
            Backend().clientWidth = c.width;
            Backend().clientHeight = c.height;
            // The counter keeps running through the cases, so the check is on its growth by one;
            // drawnIcons is emptied for each case instead.
            const int erasesBefore = Backend().iconBackgroundErases;
            dialog->repaint();
            // Switched off directly after the paint, so that the checks and any later painting see
            // an ordinary window, even if the ASSERT leaves the script early.
            Backend().pretendIconic = false;
            ASSERT_EQ(Backend().drawnIcons.size(), 1u) << c.width;
            EXPECT_EQ(Backend().drawnIcons[0].x, c.x) << c.width;
            EXPECT_EQ(Backend().drawnIcons[0].y, c.y) << c.height;
            EXPECT_EQ(reinterpret_cast<LRESULT>(Backend().drawnIcons[0].icon), icon);
            EXPECT_EQ(Backend().iconBackgroundErases, erasesBefore + 1);
        }
        Press(dialog, Qt::Key_Escape);
    });
}

// The application runs the main dialog as its main window and returns FALSE.
TEST_F(MainDialogTest, ApplicationRunsTheDialogOnce)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    bool mainWindowIsTheDialog = false;
    // RunMain is not used here because InitInstance creates and runs the dialog itself, and
    // setting the main window is part of what is tested.
    WhenDialogUp(kMainCaption, [&](QtDialogWindow* dialog) {
        CWnd* main = AfxGetMainWnd();
        // The dialog object is out of the test's reach inside InitInstance, so the main window is
        // matched by its window handle.
        mainWindowIsTheDialog = main != nullptr && main->m_hWnd == QtBackend::HandleOf(dialog);
        Press(dialog, Qt::Key_Escape);
    });
    // FALSE tells the framework not to start its message loop: the dialog has already come and
    // gone when InitInstance returns, and the program is to end.
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(mainWindowIsTheDialog);
    // The pointer has to be cleared by then, because the dialog it named is gone.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(FindDialog(kMainCaption), nullptr);
    EXPECT_STREQ(AfxGetAppName(), "Fretlore");
}

}  // namespace
