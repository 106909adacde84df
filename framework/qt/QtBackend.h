#pragma once

// The Qt 6 Widgets backend of our dialog framework. Only this folder includes
// Qt headers. Handles are the widgets themselves; a handle is only ever
// turned back into a widget after checking that the widget is still alive.

#include "framework/WindowBackend.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QApplication;
class QObject;
class QIcon;
class QMenu;
class QWidget;
class QMessageBox;
class QtDialogWindow;
struct QtDeviceContext;

class QtBackend : public WindowBackend {
public:
    // Makes the QApplication when there is none yet. Command-line options are
    // not the toolkit's to read, so it gets the program's name (the
    // application object's) and nothing else; the toolkit's environment
    // settings still apply.
    QtBackend();
    ~QtBackend() override;

    // The widget behind `hWnd`, or null when there is none (any more).
    QWidget* WidgetOf(HWND hWnd) const;
    static HWND HandleOf(const QWidget* widget);
    QtDialogWindow* DialogOf(HWND hWnd) const;

    void SetDispatcher(MessageDispatcher dispatcher) override;
    // Hands a message to the framework (tests watch what passes here).
    virtual LRESULT Dispatch(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND owner, const ResourceSource& resources,
                            LPARAM initParam) override;
    void DestroyWindow(HWND hWnd) override;
    int RunModalLoop(HWND hWnd) override;
    void EndModalLoop(HWND hWnd, int result) override;

    void ShowWindow(HWND hWnd, int command) override;
    bool IsWindowVisible(HWND hWnd) const override;
    bool IsIconic(HWND hWnd) const override;
    void EnableWindow(HWND hWnd, bool enable) override;
    bool IsWindowEnabled(HWND hWnd) const override;
    RECT GetClientRect(HWND hWnd) const override;
    RECT GetWindowRect(HWND hWnd) const override;
    RECT GetWorkArea(HWND hWnd) const override;
    void MoveWindow(HWND hWnd, POINT topLeft) override;

    HWND GetDlgItem(HWND hDlg, int id) const override;
    int GetDlgCtrlID(HWND hWnd) const override;
    HWND GetParent(HWND hWnd) const override;
    HWND GetFocus() const override;
    void SetFocus(HWND hWnd) override;
    // The first control of `hDlg` that Tab reaches, or null.
    HWND GetFirstTabStop(HWND hDlg) const;

    LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;

    HICON CreateIconFromFile(std::span<const std::uint8_t> icoFile) override;
    int GetSystemMetrics(int index) const override;

    HDC BeginPaint(HWND hWnd) override;
    void EndPaint(HWND hWnd, HDC hDC) override;
    bool DrawIcon(HDC hDC, int x, int y, HICON hIcon) override;

    void InvalidateRect(HWND hWnd) override;
    bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    COLORREF GetSysColor(int index) const override;
    void PaintLine(HDC hDC, POINT from, POINT to, const PenStyle& pen) override;
    void PaintEllipse(HDC hDC, const RECT& box, const PenStyle& pen, const BrushStyle& brush) override;
    void PaintRoundRect(HDC hDC, const RECT& box, POINT corner, const PenStyle& pen,
                        const BrushStyle& brush) override;
    void PaintRect(HDC hDC, const RECT& box, COLORREF color) override;
    void PaintFocusRect(HDC hDC, const RECT& box) override;
    void PaintText(HDC hDC, POINT at, UINT align, std::string_view text, const FontStyle& font,
                   COLORREF color) override;
    SIZE MeasureText(HDC hDC, std::string_view text, const FontStyle& font) const override;

    HMENU GetSystemMenu(HWND hWnd, bool revert) override;
    bool AppendMenu(HMENU hMenu, UINT flags, UINT_PTR idNewItem, const char* text) override;
    int GetMenuItemCount(HMENU hMenu) const override;

    void SetAccessibleDescription(HWND hWnd, const std::string& text) override;
    void AnnounceChange(HWND hWnd, const std::string& text) override;
    void SetToolTip(HWND hWnd, const std::string& text) override;
    void SetShortcuts(HWND hDlg, std::span<const Shortcut> shortcuts) override;

    // The icon behind `hIcon`, or null.
    const QIcon* IconOf(HICON hIcon) const;
    QMenu* MenuOf(HMENU hMenu) const;

    // Called by the dialog windows as they come and go.
    void Register(QWidget* widget);
    void Unregister(QWidget* widget);

    // Device contexts, while a paint event has them (see QtPaintScope).
    static HDC HandleOf(const QtDeviceContext* context);
    const QtDeviceContext* ContextOf(HDC hDC) const;
    void RegisterContext(const QtDeviceContext* context);
    void UnregisterContext(const QtDeviceContext* context);

private:
    // The window manager's frame around top-level `window`: its own once it
    // is decorated, else that of one of our windows that is (its owner
    // first), as the same window manager will draw it; none on a platform
    // without frames.
    QMargins FrameMargins(const QWidget& window) const;
    // Places a message box before it shows (see MessageBox).
    void PlaceMessageBox(QMessageBox& box) const;
    // The dialogs `owner` owns that are still up.
    std::vector<QtDialogWindow*> OwnedDialogs(const QWidget* owner) const;
    // Hands the application object's name to the toolkit, once it has one.
    void AdoptApplicationName();
    LRESULT DialogDefault(QtDialogWindow& dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // QApplication keeps references to its command line for its whole life,
    // so the line is declared before it and outlives it.
    int m_argc = 1;
    std::string m_programName;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> m_ownApplication;
    MessageDispatcher m_dispatcher = nullptr;
    // Where posted messages wait, on the windows' thread; they go with it.
    std::unique_ptr<QObject> m_postBox;
    std::set<const QWidget*> m_live;
    std::set<const QtDeviceContext*> m_contexts;
    std::set<const QMenu*> m_menus;
    std::deque<QIcon> m_icons;
};
