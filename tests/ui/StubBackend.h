/*
 * Implements the window seam without keeping any state: commands do nothing and queries return
 * fixed null, false, zero or error values. The calls don't know of each other, so a derived
 * backend that overrides ShowWindow must also override IsWindowVisible if its windows are to count
 * as shown.
 */
#pragma once

// A window system that has nothing: every call of the seam answers "none",
// so a test's fake backend writes only the calls it is about.

#include "framework/WindowBackend.h"

class StubBackend : public WindowBackend {
public:
    void SetDispatcher(MessageDispatcher) override {}
    HWND CreateDialogWindow(const DialogTemplate&, HWND, const ResourceSource&, LPARAM) override
    {
        return nullptr;
    }
    void DestroyWindow(HWND) override {}
    // Returns at once instead of blocking, so the caller gets -1 and a result given to
    // EndModalLoop goes nowhere.
    int RunModalLoop(HWND) override { return -1; }
    void EndModalLoop(HWND, int) override {}
    void ShowWindow(HWND, int) override {}
    bool IsWindowVisible(HWND) const override { return false; }
    bool IsIconic(HWND) const override { return false; }
    void EnableWindow(HWND, bool) override {}
    bool IsWindowEnabled(HWND) const override { return false; }
    RECT GetClientRect(HWND) const override { return {}; }
    HWND GetDlgItem(HWND, int) const override { return nullptr; }
    int GetDlgCtrlID(HWND) const override { return 0; }
    HWND GetParent(HWND) const override { return nullptr; }
    HWND GetFocus() const override { return nullptr; }
    void SetFocus(HWND) override {}
    LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    // Answers as if OK was pressed, whatever buttons the flags ask for.
    int MessageBox(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
    HICON CreateIconFromFile(std::span<const std::uint8_t>) override { return nullptr; }
    int GetSystemMetrics(int) const override { return 0; }
    HDC BeginPaint(HWND) override { return nullptr; }
    void EndPaint(HWND, HDC) override {}
    bool DrawIcon(HDC, int, int, HICON) override { return false; }
    HMENU GetSystemMenu(HWND, bool) override { return nullptr; }
    bool AppendMenu(HMENU, UINT, UINT_PTR, const char*) override { return false; }
    // Win32 returns -1 here on failure; 0 would mean a menu without items.
    int GetMenuItemCount(HMENU) const override { return -1; }
};
