#pragma once

// What the dialog behaviour tests need of a window system beyond the
// WindowBackend seam: real user input, the windows that are up, the event
// loop's turns, and the message boxes the user saw. One small class for each
// backend implements it (tests/ui/qt/QtHarness for Qt); DialogDriver builds
// everything else on WindowBackend alone.
//
// Writing a harness for another backend:
// - Everything runs on the one user-interface thread. The cases start a modal
//   run and act from inside it, through WhenUp and Soon; a call that opens a
//   nested modal window (About, a message box) returns only once that window
//   has closed again, as it does for the user.
// - Input is synchronous: when PressKey, Click or PickWithMouse return, the
//   window system has delivered the input and the dialogs have handled it.
//   Input goes where the user's would go: a disabled window, or a control of
//   a disabled dialog, takes none of it.
// - Windows are the backend's own handles, the ones WindowBackend answers
//   for; a message box's handle need only be good for this interface.
// - Install is called at the start of every test and must leave the backend
//   installed with AfxSetBackend (which gives it the framework's dispatcher)
//   and the message box log empty, with unexpected boxes dismissed.
// - The framework's names are spelled afx:: here, so that a harness built
//   with the platform's own headers (AFX_NO_GLOBAL_NAMES) can implement it.

#include "framework/WindowBackend.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// How long a case waits for the window system to catch up with what it
// did: long enough for a loaded two-core machine (Wine included); a passing
// case stops waiting as soon as what it waits for holds.
inline constexpr std::chrono::seconds kWaitDeadline{60};

// The keys the cases press. D is the letter of the shortcut cases; other
// letters are pressed by ChooseFromSystemMenu only.
enum class Key { Tab, Enter, KeypadEnter, Escape, Space, Up, Down, Left, Right, Home, End, F4, D };

enum class Modifier { None, Shift, Alt, Control };

// A message box as the user saw it when it came up.
struct SeenMessageBox {
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;  // the buttons' texts, in order
    bool hasIcon = false;
    bool ownerVisible = false;  // whether the box's owner was on screen
    std::string ownerCaption;   // the caption of the box's owner, if it has one
};

// The pixels of a window, row by row from the top left, as 0x00BBGGRR.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<afx::COLORREF> pixels;

    afx::COLORREF At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

class BackendHarness {
public:
    virtual ~BackendHarness() = default;

    // The backend's name in test names: letters and digits only.
    virtual const char* Name() const = 0;

    // Makes the backend on first use (it lives until the process ends),
    // installs it with AfxSetBackend and empties the message box log.
    virtual afx::WindowBackend& Install() = 0;

    // The visible dialog window (one CreateDialogWindow made, never a message
    // box, though one may bear the same caption) with this caption, or null.
    virtual afx::HWND FindDialog(const std::string& caption) const = 0;
    // The visible message box, or null.
    virtual afx::HWND FindMessageBox() const = 0;
    // Every control of dialog `hDlg` in template order, numbered or not.
    virtual std::vector<afx::HWND> Controls(afx::HWND hDlg) const = 0;

    // Returns at once; later, from inside whichever event loop runs then, runs
    // `action` once with the window `find` gives, as soon as it gives one and
    // that window has become the active window.
    virtual void WhenUp(std::function<afx::HWND()> find, std::function<void(afx::HWND)> action) = 0;
    // Returns at once; `action` runs at the event loop's next turn, like a
    // zero timer or a posted message.
    virtual void Soon(std::function<void()> action) = 0;
    // Handles what is pending, then returns.
    virtual void ProcessEvents() = 0;

    // Presses and releases `key` with `modifier` held, as the keyboard does
    // while `target` (a dialog or one of its controls) has the focus.
    virtual void PressKey(afx::HWND target, Key key, Modifier modifier = Modifier::None) = 0;
    // A left click in the middle of `window`.
    virtual void Click(afx::HWND window) = 0;
    // A left click at `point` in `window`'s client pixels; not (0, 0), which
    // Qt's test input takes for the middle.
    virtual void ClickAt(afx::HWND window, afx::POINT point) = 0;
    // Opens drop-down list `list` with the mouse and clicks item `position`.
    virtual void PickWithMouse(afx::HWND list, int position) = 0;
    // A click on the close box of `dialog`'s frame.
    virtual void PressCloseBox(afx::HWND dialog) = 0;
    // Makes `window` the active window, as a click on its caption does, and
    // returns once it is.
    virtual void Activate(afx::HWND window) = 0;
    // The window that has the activation, or null when it is none of ours.
    virtual afx::HWND ActiveWindow() const = 0;
    // The text of the tooltip over control `control`, empty when it has none.
    virtual std::string ToolTip(afx::HWND control) const = 0;
    // Opens `dialog`'s system menu from the keyboard (Qt: Shift+F10; USER32:
    // Alt+Space), notes its items ("-"
    // for a separator, else the item's text with its '&' and any "\t..."
    // shortcut part) and chooses the item whose mnemonic is `mnemonic`.
    // Returns the items once the chosen command has been handled.
    virtual std::vector<std::string> ChooseFromSystemMenu(afx::HWND dialog, char mnemonic) = 0;

    // Every message box shown since Install, in order.
    virtual const std::vector<SeenMessageBox>& MessageBoxesSeen() const = 0;
    // Off (as Install leaves it): boxes nobody expects are dismissed as
    // they come up, so that a case fails instead of waiting. On: they stay
    // up for the case to dismiss.
    virtual void KeepMessageBoxesOpen(bool keep) = 0;
    // Clicks the only button of message box `box`.
    virtual void DismissMessageBox(afx::HWND box) = 0;

    // What `window` (a dialog or one of its controls, up on screen) shows,
    // painted afresh: a paint it has pending is done first.
    virtual CapturedImage Capture(afx::HWND window) = 0;
    // Sends `message` to `window` as the window system does, through its
    // window procedure, and returns the answer the window system gets.
    virtual afx::LRESULT SendAsSystem(afx::HWND window, afx::UINT message, afx::WPARAM wParam,
                                      afx::LPARAM lParam) = 0;
    // Whether the window system smooths the edges of shapes (Wine's GDI+
    // draws them with plain GDI, unsmoothed).
    virtual bool SmoothsShapes() const { return true; }
};
