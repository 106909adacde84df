#pragma once

// Window wrappers: CWnd and the wrappers of the controls the dialogs use, the
// system-menu wrapper and the paint context.

#include "framework/AfxNamespace.h"
#include "framework/DC.h"
#include "framework/MessageMap.h"
#include "framework/WinTypes.h"

#include <string>

namespace afx {

class CMenu;

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    // Binds this wrapper to `hWnd`, so that messages to the window reach this
    // object's table; false when either is bound already.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    // The wrapper bound to `hWnd`, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Every message to the window passes here: its table first, then DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The standard handling of the system.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The standard handling of the message in hand.
    LRESULT Default();

    // Sends WM_SETTEXT only when `text` differs from the text the window
    // shows now, so that a window given its own text is not drawn again.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    // SetWindowText on control `id`.
    void SetDlgItemText(int id, const std::string& text);
    // What a screen reader says about the control besides its name and text;
    // empty says nothing more.
    void SetAccessibleDescription(const std::string& text);
    // Tells a screen reader what has just changed in the control, which it
    // says at once while the control has the focus (the text also becomes
    // the control's description).
    void AnnounceChange(const std::string& text);
    // The tooltip over the control, shown also while it is disabled; empty
    // removes it.
    void SetToolTip(const std::string& text);
    // Asks for the window to be painted again.
    void Invalidate();
    // Destroys the window of a modeless dialog made with Create; the wrapper
    // lets go of it as it goes (WM_NCDESTROY), then PostNcDestroy runs.
    virtual BOOL DestroyWindow();

    // Control `id` of this dialog, or null. A control without a wrapper of its
    // own gets one that lives as long as the dialog's window.
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;

    BOOL IsIconic() const;
    void GetClientRect(RECT* rect) const;
    // The window's frame, and the work area of its screen, in screen pixels.
    void GetWindowRect(RECT* rect) const;
    CRect GetWorkArea() const;
    // Moves the window's frame to (x, y) on the screen, neither sizing,
    // raising nor activating it.
    void SetWindowPosition(int x, int y);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;
    void SetFocus();
    HICON SetIcon(HICON icon, BOOL bigIcon);

    // The window's system menu, or null; `revert` resets it first.
    CMenu* GetSystemMenu(BOOL revert) const;

    // A modal message box owned by this window; with no caption it bears the
    // application's name.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

protected:
    // Looks for a handler; false when there is none.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The window bound to this wrapper has gone and the wrapper is free
    // again: the last call it gets for that window. An object that lives on
    // the heap only for its window's sake may delete itself here.
    virtual void PostNcDestroy() {}

private:
    // Lets go of the window that is going, and of its controls' wrappers.
    void OnWindowGoing(UINT message);

    struct CurrentMessage {
        UINT message = WM_NULL;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    CurrentMessage m_current;
};

// Drops the stand-in wrappers of the controls of `hDlg`, whose window goes.
void AfxDropTemporaryWrappers(HWND hDlg);

class CComboBox : public CWnd {
public:
    int GetCurSel();
    int SetCurSel(int position);
    int GetCount();
    int AddString(const char* text);
    std::string GetLBText(int position);
    BOOL GetDroppedState();
    void ShowDropDown(BOOL show = TRUE);
};

class CButton : public CWnd {
public:
    int GetCheck();  // BST_CHECKED or BST_UNCHECKED
    void SetCheck(int check);
};

class CEdit : public CWnd {
public:
    void SetSel(int start, int end);
};

class CMenu {
public:
    CMenu() = default;
    explicit CMenu(HMENU hMenu) : m_hMenu(hMenu) {}

    HMENU m_hMenu = nullptr;

    // A wrapper of `hMenu` that stays valid as long as the menu, or null.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const char* text = nullptr);
    int GetMenuItemCount() const;
};

// The paint context of a window inside the handling of WM_PAINT.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    HWND m_hWnd = nullptr;
};

int GetSystemMetrics(int index);

}  // namespace afx
