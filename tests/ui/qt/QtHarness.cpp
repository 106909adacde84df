/*
 * Drives the program's Qt windows for tests that know them only by window handle. Install readies
 * the shared backend for a test and clears what the harness has recorded; from then on an
 * application-wide event filter notes message boxes as they show and accepts them unless
 * m_keepOpen is set. The input methods turn a handle into its widget through WidgetOf and send it
 * QtTest events, failing the test when there is no such widget. WhenUp and Soon put work on
 * timers, so that it can run inside the event loop of a modal window that blocks the test's own
 * code.
 */
#include "QtHarness.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Qt calls the main key Return and the keypad's key Enter, so Key::Enter becomes Key_Return and
// Key::KeypadEnter becomes Key_Enter.
Qt::Key QtKey(Key key)
{
    switch (key) {
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::Enter:
        return Qt::Key_Return;
    case Key::KeypadEnter:
        return Qt::Key_Enter;
    case Key::Escape:
        return Qt::Key_Escape;
    case Key::Space:
        return Qt::Key_Space;
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::Left:
        return Qt::Key_Left;
    case Key::Right:
        return Qt::Key_Right;
    case Key::Home:
        return Qt::Key_Home;
    case Key::End:
        return Qt::Key_End;
    case Key::F4:
        return Qt::Key_F4;
    case Key::D:
        return Qt::Key_D;
    }
    return Qt::Key_unknown;
}

// The keypad flag belongs to the key, not to the caller's modifier, and the two combine:
// KeypadEnter with Shift gives KeypadModifier and ShiftModifier together.
Qt::KeyboardModifiers QtModifiers(Key key, Modifier modifier)
{
    Qt::KeyboardModifiers modifiers = key == Key::KeypadEnter ? Qt::KeypadModifier : Qt::NoModifier;
    if (modifier == Modifier::Shift) {
        modifiers |= Qt::ShiftModifier;
    } else if (modifier == Modifier::Alt) {
        modifiers |= Qt::AltModifier;
    } else if (modifier == Modifier::Control) {
        modifiers |= Qt::ControlModifier;
    }
    return modifiers;
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace

// Installed on the application object, it sees events for the program's widgets before they are
// delivered, so boxes are noticed without their callers' help.
class QtHarness::MessageBoxWatcher : public QObject {
public:
    explicit MessageBoxWatcher(QtHarness& harness) : m_harness(harness) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show) {
            m_harness.m_seen.push_back(Seen(*box));
            if (!m_harness.m_keepOpen) {
                // The accept waits for the event loop because the box is still in the middle of
                // being shown. With the box as context, the call is dropped if the box is
                // destroyed first.
                QTimer::singleShot(0, box, [box] { box->accept(); });
            }
        }
        // The base class answers false, so the event still reaches the box; the filter only
        // observes.
        return QObject::eventFilter(watched, event);
    }

private:
    // Copies everything into plain values, since the record outlives the box. Without a parent the
    // owner fields keep their defaults.
    static SeenMessageBox Seen(const QMessageBox& box)
    {
        SeenMessageBox seen;
        seen.caption = Utf8(box.windowTitle());
        seen.text = Utf8(box.text());
        for (QAbstractButton* button : box.buttons()) {
            seen.buttons.push_back(Utf8(button->text()));
        }
        seen.hasIcon = box.icon() != QMessageBox::NoIcon;
        if (const QWidget* owner = box.parentWidget()) {
            seen.ownerVisible = owner->isVisible();
            seen.ownerCaption = Utf8(owner->windowTitle());
        }
        return seen;
    }

    QtHarness& m_harness;
};

QtHarness& QtHarness::Get()
{
    static QtHarness harness;
    return harness;
}

// Backend() comes first because it makes the application that the filter is installed on.
WindowBackend& QtHarness::Install()
{
    TestBackend& backend = Backend();
    // A static initialiser runs once however many tests call Install; a second watcher would
    // record each box twice.
    static const bool watching = [this] {
        qApp->installEventFilter(new MessageBoxWatcher(*this));
        return true;
    }();
    (void)watching;
    backend.Reset();
    AfxSetBackend(&backend);
    // Cleared after the backend's reset, so that a box noted during the reset does not carry over
    // into the test.
    m_seen.clear();
    m_keepOpen = false;
    return backend;
}

QWidget* QtHarness::WidgetOf(HWND hWnd) const
{
    if (QWidget* widget = Backend().WidgetOf(hWnd)) {
        return widget;
    }
    // Message boxes and menus are not the backend's windows; they are
    // trusted only while they are up.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (QtBackend::HandleOf(window) == hWnd && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

QtDialogWindow* QtHarness::DialogWindowOf(HWND hWnd) const
{
    return Backend().DialogOf(hWnd);
}

// Hidden dialogs are passed over and the caption must match exactly. Null means not up yet, which
// suits WhenUp's polling.
HWND QtHarness::FindDialog(const std::string& caption) const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<QtDialogWindow*>(widget);
        if (dialog != nullptr && dialog->isVisible() &&
            dialog->windowTitle() == QString::fromStdString(caption)) {
            return QtBackend::HandleOf(dialog);
        }
    }
    return nullptr;
}

HWND QtHarness::FindMessageBox() const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible()) {
            return QtBackend::HandleOf(box);
        }
    }
    return nullptr;
}

std::vector<HWND> QtHarness::Controls(HWND hDlg) const
{
    std::vector<HWND> controls;
    if (const QtDialogWindow* dialog = DialogWindowOf(hDlg)) {
        for (const QtDialogWindow::Control& control : dialog->Controls()) {
            controls.push_back(QtBackend::HandleOf(control.widget));
        }
    }
    return controls;
}

// Returns at once and looks every 5 ms until find gives a handle that has a widget; the action
// then runs once, from the event loop.
void QtHarness::WhenUp(std::function<HWND()> find, std::function<void(HWND)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [this, timer, find, action] {
        const HWND found = find();
        QWidget* window = WidgetOf(found);
        if (window == nullptr) {
            return;
        }
        // Stopped before anything else, because the wait below and the action may both run the
        // event loop, where a live timer would fire again and repeat the action. It is deleted
        // later since this code runs within its own signal.
        timer->stop();
        timer->deleteLater();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            // A failure is noted but the action still runs, so that one meant to close a modal
            // window gets its chance.
            ADD_FAILURE() << "window did not become active: " << Utf8(window->windowTitle());
        }
        action(found);
    });
    timer->start();
}

void QtHarness::Soon(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

void QtHarness::ProcessEvents()
{
    QCoreApplication::processEvents();
}

// The key goes to the widget of the handle, wherever the focus is. A failed ASSERT leaves only
// this method; the caller carries on.
void QtHarness::PressKey(HWND target, Key key, Modifier modifier)
{
    QWidget* widget = WidgetOf(target);
    ASSERT_NE(widget, nullptr);
    QTest::keyClick(widget, QtKey(key), QtModifiers(key, modifier));
}

void QtHarness::Click(HWND window)
{
    QWidget* widget = WidgetOf(window);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void QtHarness::ClickAt(HWND window, POINT point)
{
    QWidget* widget = WidgetOf(window);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(point.x, point.y));
}

// Position is a zero-based row of the list's model.
void QtHarness::PickWithMouse(HWND list, int position)
{
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(list));
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
    const QModelIndex index = combo->model()->index(position, 0);
    // Scrolling comes before measuring: visualRect is relative to the viewport, and a row out of
    // view could not be clicked.
    view->scrollTo(index);
    const QPoint where = view->visualRect(index).center();
    // The list takes a release as a pick only after the pointer has moved
    // since the press; a move to where the pointer already is (an earlier
    // test's pick at the same place) is no move, so come from a corner.
    QTest::mouseMove(view->viewport(), QPoint(0, 0));
    QTest::mouseMove(view->viewport(), where);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    // Waiting for the popup to close means the next step meets a closed list.
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
}

void QtHarness::PressCloseBox(HWND dialog)
{
    // Offscreen windows have no frame: a close request is what the close box sends.
    QWidget* window = WidgetOf(dialog);
    ASSERT_NE(window, nullptr);
    window->close();
}

void QtHarness::Activate(HWND window)
{
    QWidget* widget = WidgetOf(window);
    ASSERT_NE(widget, nullptr);
    // The user clicks a window once it is up: what its showing set off
    // comes first.
    for (int turn = 0; turn < 3; ++turn) {
        // One turn may post events that only a later turn delivers.
        QCoreApplication::processEvents();
    }
    widget->activateWindow();
    // Not qWaitForWindowActive: a window counts as active for it while a
    // window it owns has the activation.
    ASSERT_TRUE(QTest::qWaitFor([widget] { return QApplication::activeWindow() == widget; }))
        << Utf8(widget->windowTitle());
}

HWND QtHarness::ActiveWindow() const
{
    return QtBackend::HandleOf(QApplication::activeWindow());
}

// An unknown handle and a control without a tip both give an empty string.
std::string QtHarness::ToolTip(HWND control) const
{
    const QWidget* widget = WidgetOf(control);
    return widget != nullptr ? Utf8(widget->toolTip()) : std::string();
}

// The poll is armed before the key press, because the menu holds that press until it closes. The
// action fills items by reference, so it must run before this method returns.
std::vector<std::string> QtHarness::ChooseFromSystemMenu(HWND dialog, char mnemonic)
{
    std::vector<std::string> items;
    WhenUp([] { return QtBackend::HandleOf(qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
           [this, &items, mnemonic](HWND popup) {
               auto* menu = static_cast<QMenu*>(WidgetOf(popup));
               for (QAction* action : menu->actions()) {
                   items.push_back(action->isSeparator() ? "-" : Utf8(action->text()));
               }
               // The mnemonic must be a letter: 'c' becomes 'C', 2 past 'A', hence Key_A + 2,
               // which is Key_C. The cast keeps toupper from a negative argument.
               const int letter = std::toupper(static_cast<unsigned char>(mnemonic)) - 'A';
               QTest::keyClick(menu, static_cast<Qt::Key>(Qt::Key_A + letter));
           });
    QWidget* window = WidgetOf(dialog);
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
        QWidget* focus = window->focusWidget();
        // Sent to the child with the focus, as a real keyboard would, or to the window when no
        // child has it.
        QTest::keyClick(focus != nullptr ? focus : window, Qt::Key_F10, Qt::ShiftModifier);
    }
    return items;
}

// The box must have exactly one button, so there is no doubt which is pressed.
void QtHarness::DismissMessageBox(HWND box)
{
    auto* messageBox = qobject_cast<QMessageBox*>(WidgetOf(box));
    ASSERT_NE(messageBox, nullptr);
    ASSERT_EQ(messageBox->buttons().size(), 1);
    QTest::mouseClick(messageBox->buttons().front(), Qt::LeftButton);
}

// Pixels are stored row by row from the top: in an image 10 wide, the pixel at x 3, y 2 is number
// 23. Without a widget the result stays as constructed.
CapturedImage QtHarness::Capture(HWND window)
{
    CapturedImage captured;
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) {
        return captured;
    }
    // Rendering the widget paints it, as the screen would show it.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    captured.width = image.width();
    captured.height = image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            captured.pixels.push_back(afx::RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
        }
    }
    return captured;
}

// The answer comes straight back from Dispatch, without Qt's event queue. Zero may be the dialog's
// own answer or mean that the handle is no dialog.
LRESULT QtHarness::SendAsSystem(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog's messages come from its window, which hands them to the framework.
    QtDialogWindow* dialog = DialogWindowOf(window);
    return dialog != nullptr ? dialog->Dispatch(message, wParam, lParam) : 0;
}
