#pragma once

// The dialog behaviour tests' harness on Qt: keys and clicks from QTest on
// the widgets of Qt's offscreen platform, timers for the scripts, and an
// application-wide watch for message boxes.

#include "../BackendHarness.h"
#include "QtTestSupport.h"

class QWidget;

class QtHarness : public BackendHarness {
public:
    static QtHarness& Get();

    const char* Name() const override { return "Widgets"; }
    WindowBackend& Install() override;

    HWND FindDialog(const std::string& caption) const override;
    HWND FindMessageBox() const override;
    std::vector<HWND> Controls(HWND hDlg) const override;

    void WhenUp(std::function<HWND()> find, std::function<void(HWND)> action) override;
    void Soon(std::function<void()> action) override;
    void ProcessEvents() override;

    void PressKey(HWND target, Key key, Modifier modifier) override;
    void Click(HWND window) override;
    void ClickAt(HWND window, POINT point) override;
    void PickWithMouse(HWND list, int position) override;
    void PressCloseBox(HWND dialog) override;
    void Activate(HWND window) override;
    HWND ActiveWindow() const override;
    std::string ToolTip(HWND control) const override;
    std::vector<std::string> ChooseFromSystemMenu(HWND dialog, char mnemonic) override;

    const std::vector<SeenMessageBox>& MessageBoxesSeen() const override { return m_seen; }
    void KeepMessageBoxesOpen(bool keep) override { m_keepOpen = keep; }
    void DismissMessageBox(HWND box) override;
    CapturedImage Capture(HWND window) override;
    LRESULT SendAsSystem(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The widget behind a control or a window that is up, or null.
    QWidget* WidgetOf(HWND hWnd) const;
    QtDialogWindow* DialogWindowOf(HWND hWnd) const;

private:
    class MessageBoxWatcher;

    std::vector<SeenMessageBox> m_seen;
    bool m_keepOpen = false;
};
