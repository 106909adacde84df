#include "DialogDriver.h"

#include "app/FretloreApp.h"
#include "res/ResourceIds.h"
#include "ui/AboutBox.h"
#include "ui/FretloreDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::vector<int>& SelectionChangeLog()
{
    static std::vector<int> log;
    return log;
}

std::vector<DialogDriver::SeenCommand>& CommandLog()
{
    static std::vector<DialogDriver::SeenCommand> log;
    return log;
}

// Stands between the backend and the framework, as the framework's own
// dispatcher does, and notes the commands and the lists' selection changes
// on the way. A shortcut's command shares its code with a selection change,
// but no control sends it.
LRESULT WatchingDispatcher(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        CommandLog().push_back({hWnd, LOWORD(wParam), HIWORD(wParam), lParam});
        if (HIWORD(wParam) == CBN_SELCHANGE && lParam != 0) {
            SelectionChangeLog().push_back(LOWORD(wParam));
        }
    }
    return AfxSendMessage(hWnd, message, wParam, lParam);
}

// The bytes of an answer to a text query that returns their count.
std::string Bytes(const std::vector<char>& buffer, LRESULT length)
{
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

const char* const DialogDriver::kMainCaption = "Fretlore";
const char* const DialogDriver::kAboutCaption = "About this program";
const char* const DialogDriver::kDiagramCaption = "Chord Diagram";

DialogDriver::DialogDriver(BackendHarness& harness) : m_harness(harness), m_backend(harness.Install())
{
    ArmWatchdog();
    SelectionChangeLog().clear();
    CommandLog().clear();
    m_backend.SetDispatcher(&WatchingDispatcher);
}

DialogDriver::~DialogDriver()
{
    // Hands the backend the framework's own dispatcher again.
    AfxSetBackend(&m_backend);
}

INT_PTR DialogDriver::RunMainDialog(const Script& script)
{
    CFretloreDlg dlg;
    theApp.m_pMainWnd = &dlg;
    const INT_PTR result = Run(dlg, kMainCaption, script);
    theApp.m_pMainWnd = nullptr;
    return result;
}

INT_PTR DialogDriver::RunAboutBox(const Script& script)
{
    CAboutBox box;
    return Run(box, kAboutCaption, script);
}

INT_PTR DialogDriver::Run(CDialog& dialog, const std::string& caption, const Script& script)
{
    WhenDialogUp(caption, [this, &script](HWND window) {
        m_dialog = window;
        script(window);
    });
    SelectionChangeLog().clear();
    CommandLog().clear();
    const INT_PTR result = dialog.DoModal();
    m_dialog = nullptr;
    return result;
}

void DialogDriver::WhenDialogUp(const std::string& caption, const Script& script)
{
    m_harness.WhenUp([this, caption] { return m_harness.FindDialog(caption); }, script);
}

HWND DialogDriver::Control(HWND dialog, int id) const
{
    const HWND control = m_backend.GetDlgItem(dialog, id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

int DialogDriver::ControlId(HWND window) const
{
    return window != nullptr ? m_backend.GetDlgCtrlID(window) : 0;
}

std::string DialogDriver::Text(HWND window) const
{
    if (window == nullptr) {
        return "<missing>";
    }
    const LRESULT length = m_backend.DefWindowProc(window, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> buffer(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1);
    const LRESULT copied =
        m_backend.DefWindowProc(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return Bytes(buffer, copied);
}

std::vector<std::string> DialogDriver::BoxTexts() const
{
    std::vector<std::string> texts;
    for (int id : {IDC_TAB_A, IDC_TAB_B, IDC_TAB_C, IDC_TAB_D, IDC_TAB_E, IDC_TAB_F, IDC_TAB_G, IDC_VERSION,
                   IDC_AUTHOR}) {
        texts.push_back(Text(m_backend.GetDlgItem(m_dialog, id)));
    }
    return texts;
}

int DialogDriver::ItemCount(int id) const
{
    return static_cast<int>(m_backend.DefWindowProc(Control(id), CB_GETCOUNT, 0, 0));
}

int DialogDriver::Selection(int id) const
{
    return static_cast<int>(m_backend.DefWindowProc(Control(id), CB_GETCURSEL, 0, 0));
}

std::string DialogDriver::ItemText(int id, int position) const
{
    const HWND list = Control(id);
    const auto index = static_cast<WPARAM>(position);
    const LRESULT length = m_backend.DefWindowProc(list, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) {
        return "<no item>";
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    return Bytes(buffer,
                 m_backend.DefWindowProc(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer.data())));
}

int DialogDriver::FocusId() const
{
    return ControlId(m_backend.GetFocus());
}

int DialogDriver::DefaultButtonId(HWND dialog) const
{
    // DM_GETDEFID answers with this mark in its high word when there is a default button.
    constexpr WORD kHasDefaultId = 0x534B;
    const auto answer = static_cast<UINT_PTR>(m_backend.DefWindowProc(dialog, DM_GETDEFID, 0, 0));
    return HIWORD(answer) == kHasDefaultId ? LOWORD(answer) : 0;
}

void DialogDriver::Focus(HWND window)
{
    m_backend.SetFocus(window);
    WaitFor([&] { return m_backend.GetFocus() == window; });
    ASSERT_EQ(m_backend.GetFocus(), window) << "the focus did not go to control " << ControlId(window);
}

void DialogDriver::Press(Key key, Modifier modifier)
{
    // A window that has just come up or gone may hand on the focus a little later.
    WaitFor([&] { return m_backend.GetFocus() != nullptr; });
    const HWND focus = m_backend.GetFocus();
    ASSERT_NE(focus, nullptr) << "no window has the focus";
    m_harness.PressKey(focus, key, modifier);
}

void DialogDriver::WaitFor(const std::function<bool()>& condition)
{
    // Not a judge of speed: it only lets a busy machine's window system catch up.
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        m_harness.ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void DialogDriver::SendSysCommand(UINT command)
{
    AfxSendMessage(m_dialog, WM_SYSCOMMAND, command, 0);
}

void DialogDriver::End()
{
    m_harness.PressKey(m_dialog, Key::Escape);
}

const std::vector<int>& DialogDriver::SelectionChanges() const
{
    return SelectionChangeLog();
}

const std::vector<DialogDriver::SeenCommand>& DialogDriver::CommandsSeen() const
{
    return CommandLog();
}

std::vector<DialogDriver::SeenCommand> DialogDriver::CommandsTo(HWND window) const
{
    std::vector<SeenCommand> commands;
    for (const SeenCommand& command : CommandLog()) {
        if (command.window == window) {
            commands.push_back(command);
        }
    }
    return commands;
}

void DialogDriver::Settle()
{
    // A few turns: what one turn's events set off (an activation, and one
    // given back) is handled in the next.
    for (int turn = 0; turn < 5; ++turn) {
        m_harness.ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void PrintTo(const DialogDriver::SeenCommand& command, std::ostream* out)
{
    *out << "{command " << command.id << ", code " << command.code << ", from " << command.from << "}";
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
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::minutes(3));
        std::fputs("ui tests: a window the test waited for never came up\n", stderr);
        std::_Exit(3);
    }).detach();
}
