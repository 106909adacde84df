/*
 * Lets tests drive modal Qt dialogs from outside. The backend passes calls on to QtBackend while
 * recording some of them and faking the minimised state, and an application-wide event filter logs
 * message boxes as they show. Because a modal window blocks its caller, a test first arms a WhenUp
 * script, then opens the window; the script runs from the window's own event loop. Backend() is
 * created on first use and shared by the whole process, so its records last until Reset.
 */
#include "QtTestSupport.h"

#include "ui/FretloreResources.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

LRESULT TestBackend::Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The high word of wParam holds the notification and the low word the control: 0x000103E8 is
    // CBN_SELCHANGE (1) from control 1000. Noting it before dispatch keeps the order even if the
    // handler causes further changes.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        selectionChanges.push_back(LOWORD(wParam));
    }
    return QtBackend::Dispatch(hWnd, message, wParam, lParam);
}

bool TestBackend::IsIconic(HWND hWnd) const
{
    // While pretending, every window that DialogOf knows counts as minimised and any other does
    // not; Qt's real state is not asked.
    return pretendIconic ? DialogOf(hWnd) != nullptr : QtBackend::IsIconic(hWnd);
}

RECT TestBackend::GetClientRect(HWND hWnd) const
{
    if (pretendIconic && DialogOf(hWnd) != nullptr) {
        return {0, 0, clientWidth, clientHeight};
    }
    return QtBackend::GetClientRect(hWnd);
}

bool TestBackend::DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    // Recorded before drawing, so the attempt counts whatever the base class returns.
    drawnIcons.push_back({x, y, hIcon});
    return QtBackend::DrawIcon(hDC, x, y, hIcon);
}

LRESULT TestBackend::DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ICONERASEBKGND) {
        ++iconBackgroundErases;
    }
    return QtBackend::DefWindowProc(hWnd, message, wParam, lParam);
}

void TestBackend::Reset()
{
    pretendIconic = false;
    clientWidth = 0;
    clientHeight = 0;
    drawnIcons.clear();
    iconBackgroundErases = 0;
    selectionChanges.clear();
}

namespace {

class MessageBoxWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show) {
            SeenMessageBox seen;
            seen.title = box->windowTitle();
            seen.text = box->text();
            for (QAbstractButton* button : box->buttons()) {
                seen.buttons << button->text();
            }
            seen.icon = box->icon();
            // Read at the moment of showing, since the owner may be hidden or gone by the time a
            // test looks at the log.
            seen.ownerVisible = box->parentWidget() != nullptr && box->parentWidget()->isVisible();
            if (box->parentWidget() != nullptr) {
                seen.ownerCaption = box->parentWidget()->windowTitle();
            }
            MessageBoxes().seen.push_back(seen);
            if (MessageBoxes().dismissUnexpected) {
                // Accepting waits for the event loop, so the box finishes showing first. With the
                // box as context, the call is dropped if the box is destroyed before then.
                QTimer::singleShot(0, box, [box] { box->accept(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

MessageBoxLog& MessageBoxes()
{
    static MessageBoxLog log;
    return log;
}

TestBackend& Backend()
{
    // Lives until the process ends, as the toolkit expects of its application.
    static TestBackend* backend = [] {
        auto* made = new TestBackend;
        AfxSetBackend(made);
        // Needs the QApplication to exist already; a filter on it sees the events of every widget.
        qApp->installEventFilter(new MessageBoxWatcher);
        return made;
    }();
    return *backend;
}

ProgramFolder::ProgramFolder(const std::string& executableName)
{
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() /
             ("fretlore-ui-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
    m_module.fileName = (m_path / executableName).string();
    m_module.resources = &FretloreResources::Get();
    // The test backend has to be in place before the framework starts.
    Backend();
    AfxWinInit(&m_module);
}

ProgramFolder::~ProgramFolder()
{
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void ProgramFolder::AddDataFile(const std::string& fixture)
{
    std::filesystem::copy_file(std::filesystem::path(FRETLORE_TEST_DATA_DIR) / "fixtures" / fixture,
                               m_path / "chords.ini", std::filesystem::copy_options::overwrite_existing);
}

QtDialogWindow* FindDialog(const QString& caption)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<QtDialogWindow*>(widget);
        if (dialog != nullptr && dialog->isVisible() && dialog->windowTitle() == caption) {
            return dialog;
        }
    }
    return nullptr;
}

QMessageBox* FindMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Polls every 5 ms until `find` returns a window, then runs `action` once. If activation fails,
// the test is marked failed but the action still runs, so a modal window can still be closed.
void WhenUp(std::function<QWidget*()> find, std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, find, action] {
        QWidget* window = find();
        if (window == nullptr) {
            return;
        }
        // Stopped before anything that turns the event loop: waiting or the action would otherwise
        // let the timer fire again and run the action twice. deleteLater is used because this code
        // runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            ADD_FAILURE() << "window did not become active: " << window->windowTitle().toStdString();
        }
        action(window);
    });
    timer->start();
}

void WhenDialogUp(const QString& caption, std::function<void(QtDialogWindow*)> action)
{
    WhenUp([caption]() -> QWidget* { return FindDialog(caption); },
           [action](QWidget* window) { action(static_cast<QtDialogWindow*>(window)); });
}

void WhenMessageBoxUp(std::function<void(QMessageBox*)> action)
{
    WhenUp([]() -> QWidget* { return FindMessageBox(); },
           [action](QWidget* window) { action(static_cast<QMessageBox*>(window)); });
}

QComboBox* List(QtDialogWindow* dialog, int id)
{
    return qobject_cast<QComboBox*>(dialog->ControlWidget(id));
}

QLineEdit* Box(QtDialogWindow* dialog, int id)
{
    return qobject_cast<QLineEdit*>(dialog->ControlWidget(id));
}

std::vector<std::string> BoxTexts(QtDialogWindow* dialog)
{
    std::vector<std::string> texts;
    // The result follows this order and always has nine entries; "<missing>" tells an absent box
    // from an empty one.
    for (int id : {1009, 1010, 1011, 1012, 1013, 1014, 1015, 1019, 1020}) {
        QLineEdit* box = Box(dialog, id);
        texts.push_back(box != nullptr ? box->text().toStdString() : "<missing>");
    }
    return texts;
}

void ArmWatchdog()
{
    // A script that waits for a window that never opens would hang the run;
    // this ends it with a message instead. It does not judge speed.
    static bool armed = false;
    if (armed) {
        return;
    }
    armed = true;
    // A separate thread still runs while the main one is stuck in a modal loop. _Exit ends the
    // process with status 3 without running destructors, which could hang too.
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::minutes(3));
        std::fputs("ui_qt_tests: a window the test waited for never came up\n", stderr);
        std::_Exit(3);
    }).detach();
}
