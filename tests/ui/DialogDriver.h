#pragma once

// Drives the program's dialogs for the behaviour tests on any backend: runs a
// dialog as the program does, with a script acting from inside its modal run,
// and asks the backend what a user would see. Questions go through
// WindowBackend alone; input and what needs the window system's own view go
// to the backend's harness.

#include "BackendHarness.h"

#include "framework/Afx.h"
#include "framework/Dialog.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class DialogDriver {
public:
    // What acts on a dialog once its window is up and active.
    using Script = std::function<void(HWND dialog)>;

    static const char* const kMainCaption;
    static const char* const kAboutCaption;
    static const char* const kDiagramCaption;

    // Installs the harness's backend and starts watching what it reports.
    explicit DialogDriver(BackendHarness& harness);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    BackendHarness& Harness() const { return m_harness; }
    WindowBackend& Backend() const { return m_backend; }

    // Runs the main dialog as the application does (as its main window), and
    // the About box on its own; returns DoModal's result.
    INT_PTR RunMainDialog(const Script& script);
    INT_PTR RunAboutBox(const Script& script);
    // The dialog of the run in hand, or null between runs.
    HWND Dialog() const { return m_dialog; }

    // Runs `script` once the dialog with this caption is up.
    void WhenDialogUp(const std::string& caption, const Script& script);
    HWND FindDialog(const std::string& caption) const { return m_harness.FindDialog(caption); }

    // Control `id` of `dialog` (of Dialog() when not given); asserts that it exists.
    HWND Control(HWND dialog, int id) const;
    HWND Control(int id) const { return Control(m_dialog, id); }
    int ControlId(HWND window) const;
    // A window's text, as the bytes it holds.
    std::string Text(HWND window) const;
    std::string Text(int id) const { return Text(Control(id)); }
    // The texts of the nine boxes: the tab boxes A to G, the version, the author.
    std::vector<std::string> BoxTexts() const;

    // Drop-down list `id`: its item count, selection and item texts.
    int ItemCount(int id) const;
    int Selection(int id) const;
    std::string ItemText(int id, int position) const;

    bool IsEnabled(HWND window) const { return m_backend.IsWindowEnabled(window); }
    bool IsVisible(HWND window) const { return m_backend.IsWindowVisible(window); }
    // The number of the control with the focus; 0 when it is none of ours.
    int FocusId() const;
    // The button Enter presses in `dialog`.
    int DefaultButtonId(HWND dialog) const;

    // Gives the focus to `window` and waits until it has it.
    void Focus(HWND window);
    void Focus(int id) { Focus(Control(id)); }
    // Presses a key on the focused window.
    void Press(Key key, Modifier modifier = Modifier::None);
    void Click(int id) { m_harness.Click(Control(id)); }
    void PickWithMouse(int listId, int position) { m_harness.PickWithMouse(Control(listId), position); }
    void SendSysCommand(UINT command);
    // Ends the run in hand as the user most often does: Escape on the dialog,
    // wherever the focus is.
    void End();

    // Every selection change the lists reported to the framework since the
    // run in hand began, by list number.
    const std::vector<int>& SelectionChanges() const;

    // A WM_COMMAND the backend reported: the window it went to, the command
    // or control number, the notification code and the sending control.
    struct SeenCommand {
        HWND window = nullptr;
        WORD id = 0;
        WORD code = 0;
        LPARAM from = 0;

        bool operator==(const SeenCommand&) const = default;
    };
    // Every command reported since the run in hand began, and those to `window`.
    const std::vector<SeenCommand>& CommandsSeen() const;
    std::vector<SeenCommand> CommandsTo(HWND window) const;

    // Lets the window system deliver what it has in hand, and what that sets
    // off: a window shown, or gone.
    void Settle();
    const std::vector<SeenMessageBox>& MessageBoxesSeen() const { return m_harness.MessageBoxesSeen(); }

    // Lets the event loop turn until `condition` holds, up to a deadline (kWaitDeadline)
    // long enough for a loaded two-core machine.
    void WaitFor(const std::function<bool()>& condition);

private:
    INT_PTR Run(CDialog& dialog, const std::string& caption, const Script& script);

    BackendHarness& m_harness;
    WindowBackend& m_backend;
    HWND m_dialog = nullptr;
};

// How a failing case shows a command.
void PrintTo(const DialogDriver::SeenCommand& command, std::ostream* out);

// Stops a test that waits for a window that never comes.
void ArmWatchdog();
