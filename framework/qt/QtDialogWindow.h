#pragma once

// The window of one dialog: a top-level widget with one child widget for
// each control of its template, made by the control's kind (QtControlFactory)
// and placed in dialog units converted to pixels from the desktop's default
// UI font. It plays the dialog manager's part:
// Enter, Escape, the system menu and the close box become the messages a
// dialog expects.

#include "framework/DialogTemplate.h"
#include "framework/ResourceSource.h"
#include "framework/WinTypes.h"
#include "framework/WindowBackend.h"
#include "framework/qt/QtControl.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <span>
#include <vector>

class QEventLoop;
class QMenu;
class QShortcut;
class QtBackend;

// Pixels per dialog unit, as a dialog's font defines them: a horizontal base
// unit of the font's average character width and a vertical one of its
// height; a dialog unit is a quarter of the one and an eighth of the other.
// The average is kept exact rather than rounded to whole pixels: fonts on
// Linux run wider than the templates' original font, and the rounding would
// cut off the end of labels that were laid out to fit.
struct DialogBaseUnits {
    double x = 0;
    double y = 0;

    static DialogBaseUnits ForFont(const QFont& font);
    int ToPixelsX(int dialogUnits) const;
    int ToPixelsY(int dialogUnits) const;
};

class QtDialogWindow : public QWidget {
public:
    QtDialogWindow(QtBackend& backend, const DialogTemplate& tmpl, QWidget* owner,
                   const ResourceSource& resources);
    ~QtDialogWindow() override;

    struct Control {
        int id = 0;
        ControlKind kind = ControlKind::Static;
        std::uint32_t style = 0;
        QWidget* widget = nullptr;
        // The code of its kind, which made the widget and answers its messages.
        std::unique_ptr<QtControl> handler;
    };
    const std::vector<Control>& Controls() const { return m_controls; }
    QWidget* ControlWidget(int id) const;
    const Control* FindControl(const QWidget* widget) const;

    std::uint32_t Style() const { return m_style; }
    const DialogBaseUnits& BaseUnits() const { return m_units; }

    // The push button Enter presses: the focused push button, else the
    // template's default push button (IDOK when there is none).
    int DefaultButtonId() const;

    // Reports notification `code` of control `id` to the dialog (WM_COMMAND),
    // from `sender`, by default the control numbered `id`.
    void SendCommand(int id, WORD code, const QWidget* sender);
    void SendCommand(int id, WORD code);

    // The system menu, with its standard items; null without WS_SYSMENU.
    QMenu* SystemMenu() const { return m_systemMenu; }
    void ResetSystemMenu();
    // Shows the system menu at `globalPos` and sends the chosen command.
    void ShowSystemMenu(const QPoint& globalPos);
    // Where the system menu opens when the keyboard asks for it.
    QPoint KeyboardMenuPosition() const;

    // The device context of the paint event in hand (WM_PAINT's), or null.
    HDC PaintHandle() const { return m_paintHandle; }
    QtBackend& Backend() const { return m_backend; }
    // The window that owns this one, while it exists.
    QWidget* Owner() const { return m_owner; }

    HICON Icon(bool big) const { return big ? m_bigIcon : m_smallIcon; }
    void SetIconHandle(bool big, HICON icon) { (big ? m_bigIcon : m_smallIcon) = icon; }

    int RunModal();
    void EndModal(int result);

    // Enables or disables the whole window (EnableWindow). Qt takes the focus
    // off a control as it is disabled; the window gives it back once enabled,
    // so that its next activation finds it where the user left it, as the
    // dialog manager does.
    void EnableKeepingFocus(bool enable);

    // Keys that send the dialog WM_COMMAND(command, kShortcutNotification)
    // while the focus is anywhere in it, in place of the earlier ones.
    void SetShortcuts(std::span<const WindowBackend::Shortcut> shortcuts);

    // Stops reporting to the framework: the window is on its way out.
    void Retire();

    // Hands the dialog one of its messages, through the framework; nothing
    // once it is retired.
    LRESULT Dispatch(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControl(const DialogItemTemplate& item, const ResourceSource& resources);
    // Stands each caption of a drop-down list on its list's text baseline;
    // `widgets` holds the control made for each of the template's items.
    void AlignListCaptions(const DialogTemplate& tmpl, const std::vector<QWidget*>& widgets);
    bool HandleDialogKey(const QKeyEvent& key);
    // Whether `key` is one of the dialog's shortcuts.
    bool IsShortcut(const QKeyEvent& key) const;
    void PressDefaultButton();
    void UpdateDefaultButton(QWidget* focus);

    QtBackend& m_backend;
    QPointer<QWidget> m_owner;
    std::uint32_t m_style = 0;
    DialogBaseUnits m_units;
    std::vector<Control> m_controls;
    int m_templateDefaultId = IDOK;
    QPointer<QWidget> m_focusWhileDisabled;
    QMenu* m_systemMenu = nullptr;
    HDC m_paintHandle = nullptr;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    std::vector<QShortcut*> m_shortcuts;
    QEventLoop* m_loop = nullptr;
    bool m_ended = false;
    int m_result = -1;
    bool m_retired = false;
};
