#pragma once

// The dialog behaviour tests' harness on USER32 (Windows, or Wine on the
// build machine): the real dialog manager, menus and message boxes, driven by
// keyboard and mouse messages posted to this thread's own windows and run
// through the same dialog-message handling the modal loops use. Posted input
// reaches only this process, so test programs that share one display cannot
// take each other's keys; the keyboard state follows each key message as it
// is taken from the queue, as it does for the hardware's.
//
// Speaks the framework's names as afx::...: its .cpp includes <windows.h>.

#include "../BackendHarness.h"

#include <memory>

class Win32Harness : public BackendHarness {
public:
    static Win32Harness& Get();
    ~Win32Harness() override;

    // True when the program runs under Wine rather than Windows.
    static bool UnderWine();

    const char* Name() const override { return "USER32"; }
    afx::WindowBackend& Install() override;

    afx::HWND FindDialog(const std::string& caption) const override;
    afx::HWND FindMessageBox() const override;
    std::vector<afx::HWND> Controls(afx::HWND hDlg) const override;

    void WhenUp(std::function<afx::HWND()> find, std::function<void(afx::HWND)> action) override;
    void Soon(std::function<void()> action) override;
    void ProcessEvents() override;

    void PressKey(afx::HWND target, Key key, Modifier modifier) override;
    void Click(afx::HWND window) override;
    void ClickAt(afx::HWND window, afx::POINT point) override;
    void PickWithMouse(afx::HWND list, int position) override;
    void PressCloseBox(afx::HWND dialog) override;
    void Activate(afx::HWND window) override;
    afx::HWND ActiveWindow() const override;
    std::string ToolTip(afx::HWND control) const override;
    std::vector<std::string> ChooseFromSystemMenu(afx::HWND dialog, char mnemonic) override;

    const std::vector<SeenMessageBox>& MessageBoxesSeen() const override;
    void KeepMessageBoxesOpen(bool keep) override;
    void DismissMessageBox(afx::HWND box) override;
    CapturedImage Capture(afx::HWND window) override;
    afx::LRESULT SendAsSystem(afx::HWND window, afx::UINT message, afx::WPARAM wParam,
                              afx::LPARAM lParam) override;
    bool SmoothsShapes() const override;

    // While `without`, shapes are drawn as where gdiplus.dll cannot be loaded.
    static void DrawShapesWithoutGdiplus(bool without);

    struct State;

private:
    Win32Harness();

    std::unique_ptr<State> m_state;
};
