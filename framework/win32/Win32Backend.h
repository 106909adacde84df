#pragma once

// The USER32/GDI32 backend of our dialog framework. Only this folder's .cpp
// files include <windows.h>; here the handles are the system's own, passed
// through the framework's opaque handle types.
//
// Dialogs are real dialogs: made from their dialog resource (or, when the
// executable has none, from the same bytes built in memory) by the dialog
// manager, with one dialog procedure that hands every message to the
// framework. What the framework leaves to the standard handling goes to
// DefDlgProc, so Tab, Enter, Escape, the system menu and the close box are
// Windows' own.

#include "framework/WindowBackend.h"

#include <memory>
#include <string>

struct HWND__;
struct tagMSG;

class Win32Backend : public afx::WindowBackend {
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    // The backend the dialog procedure reports to: the latest one made.
    static Win32Backend* Current();

    void SetDispatcher(afx::MessageDispatcher dispatcher) override;

    afx::HWND CreateDialogWindow(const afx::DialogTemplate& tmpl, afx::HWND owner,
                                 const afx::ResourceSource& resources, afx::LPARAM initParam) override;
    void DestroyWindow(afx::HWND hWnd) override;
    int RunModalLoop(afx::HWND hWnd) override;
    void EndModalLoop(afx::HWND hWnd, int result) override;

    void ShowWindow(afx::HWND hWnd, int command) override;
    bool IsWindowVisible(afx::HWND hWnd) const override;
    bool IsIconic(afx::HWND hWnd) const override;
    void EnableWindow(afx::HWND hWnd, bool enable) override;
    bool IsWindowEnabled(afx::HWND hWnd) const override;
    afx::RECT GetClientRect(afx::HWND hWnd) const override;
    afx::RECT GetWindowRect(afx::HWND hWnd) const override;
    afx::RECT GetWorkArea(afx::HWND hWnd) const override;
    void MoveWindow(afx::HWND hWnd, afx::POINT topLeft) override;

    afx::HWND GetDlgItem(afx::HWND hDlg, int id) const override;
    int GetDlgCtrlID(afx::HWND hWnd) const override;
    afx::HWND GetParent(afx::HWND hWnd) const override;
    afx::HWND GetFocus() const override;
    void SetFocus(afx::HWND hWnd) override;

    afx::LRESULT DefWindowProc(afx::HWND hWnd, afx::UINT message, afx::WPARAM wParam,
                               afx::LPARAM lParam) override;

    int MessageBox(afx::HWND owner, const std::string& text, const std::string& caption,
                   afx::UINT type) override;

    afx::HICON CreateIconFromFile(std::span<const std::uint8_t> icoFile) override;
    int GetSystemMetrics(int index) const override;

    afx::HDC BeginPaint(afx::HWND hWnd) override;
    void EndPaint(afx::HWND hWnd, afx::HDC hDC) override;
    bool DrawIcon(afx::HDC hDC, int x, int y, afx::HICON hIcon) override;

    // Drawing (Win32Painting.cpp).
    void InvalidateRect(afx::HWND hWnd) override;
    bool PostMessage(afx::HWND hWnd, afx::UINT message, afx::WPARAM wParam, afx::LPARAM lParam) override;
    afx::COLORREF GetSysColor(int index) const override;
    void PaintLine(afx::HDC hDC, afx::POINT from, afx::POINT to, const afx::PenStyle& pen) override;
    void PaintEllipse(afx::HDC hDC, const afx::RECT& box, const afx::PenStyle& pen,
                      const afx::BrushStyle& brush) override;
    void PaintRoundRect(afx::HDC hDC, const afx::RECT& box, afx::POINT corner, const afx::PenStyle& pen,
                        const afx::BrushStyle& brush) override;
    void PaintRect(afx::HDC hDC, const afx::RECT& box, afx::COLORREF color) override;
    void PaintFocusRect(afx::HDC hDC, const afx::RECT& box) override;
    void PaintText(afx::HDC hDC, afx::POINT at, afx::UINT align, std::string_view text,
                   const afx::FontStyle& font, afx::COLORREF color) override;
    afx::SIZE MeasureText(afx::HDC hDC, std::string_view text, const afx::FontStyle& font) const override;

    afx::HMENU GetSystemMenu(afx::HWND hWnd, bool revert) override;
    bool AppendMenu(afx::HMENU hMenu, afx::UINT flags, afx::UINT_PTR idNewItem, const char* text) override;
    int GetMenuItemCount(afx::HMENU hMenu) const override;

    void SetAccessibleDescription(afx::HWND hWnd, const std::string& text) override;
    void AnnounceChange(afx::HWND hWnd, const std::string& text) override;
    void SetToolTip(afx::HWND hWnd, const std::string& text) override;
    void SetShortcuts(afx::HWND hDlg, std::span<const Shortcut> shortcuts) override;

    // What every loop does with a message before it dispatches it, the modal
    // loops here and any other: the shortcuts of the dialog the message is
    // for, then that dialog's keyboard handling (Tab, Enter, Escape, the
    // mnemonics). True when the message has been handled so.
    bool PreTranslateMessage(tagMSG* msg);

    // The small image that goes with icon `hIcon` (made by CreateIconFromFile),
    // or `hIcon` itself.
    afx::HICON SmallIconOf(afx::HICON hIcon) const;
    // True when the accessible names last given to the system's
    // accessibility layer were all taken: those of every dialog made before
    // a client first asked for them (given then), or of the last dialog made
    // after. False while none have been given.
    bool AccessibleNamesAnnotated() const;

    // The dialog procedure's work: one message to one dialog.
    afx::INT_PTR DialogMessage(afx::HWND hWnd, afx::UINT message, afx::WPARAM wParam, afx::LPARAM lParam);

private:
    afx::INT_PTR Deliver(afx::HWND hWnd, afx::UINT message, afx::WPARAM wParam, afx::LPARAM lParam);
    // The tooltip control of dialog `dialog`, made on first use.
    HWND__* ToolTipOf(HWND__* dialog);

    struct State;
    std::unique_ptr<State> m_state;
};

// The full path of the running executable as UTF-8, from its wide name.
std::string Win32ModuleFileName();
