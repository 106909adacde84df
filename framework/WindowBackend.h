#pragma once

// The seam between our dialog framework and a window system. The framework
// core, the dialogs and their tests see only this interface; each window
// system implements it in its own folder (framework/qt with Qt 6 Widgets,
// framework/win32 with USER32 and GDI).
//
// Messages use the Windows numbers (framework/WinTypes.h). A backend
// reports what the user does by calling the dispatcher it was given, with the
// window that receives the message: WM_COMMAND with BN_CLICKED,
// CBN_SELCHANGE or EN_CHANGE (an edit box that is not read-only) and the
// control number, WM_SYSCOMMAND for the system menu and the caption buttons,
// WM_PAINT; an interactive owner-drawn static (SS_NOTIFY, WS_TABSTOP)
// reports WM_NOTIFY with NM_CLICK and NM_KEYDOWN, and is drawn with
// ODS_FOCUS while it has the focus.

#include "framework/AfxNamespace.h"
#include "framework/DC.h"
#include "framework/DialogTemplate.h"
#include "framework/ResourceSource.h"
#include "framework/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace afx {

// Delivers a message to the framework object behind `hWnd`, or to the default
// handling when there is none.
using MessageDispatcher = LRESULT (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // Where the backend sends what the user does.
    virtual void SetDispatcher(MessageDispatcher dispatcher) = 0;

    // Creates the window of dialog `tmpl` with all its controls, hidden and
    // owned by `owner` (which may be null); pictures come from `resources`.
    // Before returning it sends the new window WM_INITDIALOG through the
    // dispatcher, with `initParam` as the second parameter, and when that
    // answers TRUE gives the focus to the first control Tab reaches, as
    // USER32's dialog creation does. Null when it cannot make the window.
    virtual HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND owner, const ResourceSource& resources,
                                    LPARAM initParam) = 0;
    // Destroys a dialog, and first the dialogs it owns. Each dialog that goes,
    // whichever way, is sent WM_DESTROY while its controls are still there
    // and then WM_NCDESTROY, through the dispatcher.
    virtual void DestroyWindow(HWND hWnd) = 0;

    // Runs a modal loop for the dialog `hWnd`, showing it, until
    // EndModalLoop; returns the result given there. Modeless dialogs that are
    // up meanwhile (those of its owner chain's windows included) take their
    // input from it as they would from any loop: Tab, Enter, Escape and
    // their shortcuts work in them.
    virtual int RunModalLoop(HWND hWnd) = 0;
    virtual void EndModalLoop(HWND hWnd, int result) = 0;

    // SW_SHOWNOACTIVATE shows a window without taking the activation or the
    // focus from the window that has them.
    virtual void ShowWindow(HWND hWnd, int command) = 0;
    virtual bool IsWindowVisible(HWND hWnd) const = 0;
    virtual bool IsIconic(HWND hWnd) const = 0;
    virtual void EnableWindow(HWND hWnd, bool enable) = 0;
    virtual bool IsWindowEnabled(HWND hWnd) const = 0;
    virtual RECT GetClientRect(HWND hWnd) const = 0;
    // A top-level window's frame (on Qt, before the window manager has
    // decorated it, with the frame it will get: see QtBackend) or a
    // control's place on the screen, and the part of its screen that windows
    // may take (the task bar and panels left out), in screen pixels.
    virtual RECT GetWindowRect(HWND) const { return {}; }
    virtual RECT GetWorkArea(HWND) const { return {}; }
    // Moves a top-level window's frame to `topLeft` in screen pixels, keeping
    // its size, its place among the windows and the activation as they are.
    virtual void MoveWindow(HWND, POINT) {}

    // Control number `id` of dialog `hDlg`, or null.
    virtual HWND GetDlgItem(HWND hDlg, int id) const = 0;
    virtual int GetDlgCtrlID(HWND hWnd) const = 0;
    // The dialog that holds control `hWnd`, or null for a dialog.
    virtual HWND GetParent(HWND hWnd) const = 0;
    virtual HWND GetFocus() const = 0;
    virtual void SetFocus(HWND hWnd) = 0;

    // The standard handling of a message that the window's own code left:
    // control messages (CB_*, WM_SETTEXT, ...) on controls, and on dialogs
    // the system commands, WM_CLOSE (which becomes IDCANCEL), WM_SETICON.
    virtual LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // A message box owned by `owner` with one OK button and no icon;
    // returns IDOK when the user has dismissed it.
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;

    // Icons: made from the bytes of an .ico file, shared, never freed.
    virtual HICON CreateIconFromFile(std::span<const std::uint8_t> icoFile) = 0;
    virtual int GetSystemMetrics(int index) const = 0;

    // Painting, inside the handling of WM_PAINT.
    virtual HDC BeginPaint(HWND hWnd) = 0;
    virtual void EndPaint(HWND hWnd, HDC hDC) = 0;
    virtual bool DrawIcon(HDC hDC, int x, int y, HICON hIcon) = 0;

    // The window's system menu (the one `revert` resets to the standard
    // items), or null when it has none.
    virtual HMENU GetSystemMenu(HWND hWnd, bool revert) = 0;
    virtual bool AppendMenu(HMENU hMenu, UINT flags, UINT_PTR idNewItem, const char* text) = 0;
    virtual int GetMenuItemCount(HMENU hMenu) const = 0;

    // The description a screen reader gives of control `hWnd`; a window
    // system without one ignores it.
    virtual void SetAccessibleDescription(HWND, const std::string&) {}
    // Tells a screen reader that control `hWnd` has changed, in `text`: the
    // text becomes its description and the reader is told of it at once,
    // the same text again included, so that it says it while the control has
    // the focus.
    virtual void AnnounceChange(HWND hWnd, const std::string& text) { SetAccessibleDescription(hWnd, text); }

    // The text a tooltip shows over control `hWnd`, also while it is
    // disabled; empty removes it.
    virtual void SetToolTip(HWND, const std::string&) {}

    // Keyboard shortcuts of dialog `hDlg`: while the focus is anywhere in it,
    // pressing one sends the dialog WM_COMMAND with kShortcutNotification and
    // the shortcut's command. Replaces the dialog's earlier shortcuts.
    struct Shortcut {
        UINT key = 0;  // a virtual-key code: 'A'..'Z', '0'..'9', VK_F1...
        bool control = false;
        bool shift = false;
        bool alt = false;
        UINT command = 0;
    };
    virtual void SetShortcuts(HWND, std::span<const Shortcut>) {}

    // Asks for the window or control to be painted again soon (WM_PAINT, or
    // WM_DRAWITEM for an owner-drawn control).
    virtual void InvalidateRect(HWND) {}

    // Queues `message` for `hWnd`: the dispatcher gets it later on the thread
    // that runs the windows, from its event loop, or never when the window
    // has gone by then. The one call that may come from any thread, so that
    // work done elsewhere can hand its answer back. False when nothing was
    // queued.
    virtual bool PostMessage(HWND, UINT, WPARAM, LPARAM) { return false; }

    // The colour `index` (COLOR_WINDOW, ...) of the running style.
    virtual COLORREF GetSysColor(int) const { return 0; }

    // Drawing on a device context the backend handed out (WM_DRAWITEM's, or
    // BeginPaint's), in its pixels; see CDC.
    virtual void PaintLine(HDC, POINT, POINT, const PenStyle&) {}
    virtual void PaintEllipse(HDC, const RECT&, const PenStyle&, const BrushStyle&) {}
    virtual void PaintRoundRect(HDC, const RECT&, POINT, const PenStyle&, const BrushStyle&) {}
    virtual void PaintRect(HDC, const RECT&, COLORREF) {}
    virtual void PaintFocusRect(HDC, const RECT&) {}
    virtual void PaintText(HDC, POINT, UINT, std::string_view, const FontStyle&, COLORREF) {}
    virtual SIZE MeasureText(HDC, std::string_view, const FontStyle&) const { return {}; }
};

}  // namespace afx
