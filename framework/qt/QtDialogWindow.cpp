#include "framework/qt/QtDialogWindow.h"

#include "framework/DialogLayout.h"
#include "framework/WindowStyles.h"
#include "framework/qt/QtAccessibility.h"
#include "framework/qt/QtBackend.h"
#include "framework/qt/QtControlFactory.h"
#include "framework/qt/QtDeviceContext.h"
#include "framework/qt/QtDialogUnits.h"
#include "framework/qt/QtModalActivation.h"
#include "framework/qt/QtPushButtonControl.h"
#include "framework/qt/QtText.h"

#include <QtCore/QEventLoop>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

#include <cmath>

DialogBaseUnits DialogBaseUnits::ForFont(const QFont& font)
{
    // The average width is measured over the Latin letters and rounded, as
    // the system computes it for dialogs.
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {letters / 52.0, static_cast<double>(metrics.height())};
}

int DialogBaseUnits::ToPixelsX(int dialogUnits) const
{
    return static_cast<int>(std::lround(dialogUnits * x / 4));
}

int DialogBaseUnits::ToPixelsY(int dialogUnits) const
{
    return static_cast<int>(std::lround(dialogUnits * y / 8));
}

QtDialogWindow::QtDialogWindow(QtBackend& backend, const DialogTemplate& tmpl, QWidget* owner,
                               const ResourceSource& resources)
    : m_backend(backend), m_owner(owner), m_style(tmpl.style),
      m_units(FitUnitsToTemplate(tmpl, resources.FindDialogInit(tmpl.id),
                                 DialogBaseUnits::ForFont(QApplication::font())))
{
    // Owned windows are dialogs of their owner; a window of its own (the
    // application's, WS_EX_APPWINDOW) gets a task-bar entry.
    Qt::WindowFlags flags = owner != nullptr && !(tmpl.exStyle & WS_EX_APPWINDOW) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if ((tmpl.style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if (tmpl.style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (tmpl.style & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    setWindowFlags(flags);
    setWindowTitle(DisplayText(tmpl.caption));
    RememberBytes(*this, tmpl.caption);
    // The template gives the client area; the frame and caption are the
    // window manager's. Dialogs with a modal frame keep their size.
    setFixedSize(m_units.ToPixelsX(tmpl.cx), m_units.ToPixelsY(tmpl.cy));
    if (owner != nullptr) {
        winId();
        if (QWindow* ownerWindow = owner->windowHandle()) {
            windowHandle()->setTransientParent(ownerWindow);
        }
    }

    InstallDialogAccessibility();
    std::vector<QWidget*> widgets;  // by the template's items
    for (const DialogItemTemplate& item : tmpl.items) {
        const std::size_t before = m_controls.size();
        CreateControl(item, resources);
        widgets.push_back(m_controls.size() > before ? m_controls.back().widget : nullptr);
    }
    AlignListCaptions(tmpl, widgets);
    // Tab visits the tab stops in template order.
    QWidget* previous = nullptr;
    for (const Control& control : m_controls) {
        if (control.widget->focusPolicy() & Qt::TabFocus) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, control.widget);
            }
            previous = control.widget;
        }
    }
    if (tmpl.style & WS_SYSMENU) {
        m_systemMenu = new QMenu(this);
        ResetSystemMenu();
    }
    DescribeToScreenReaders(*this);
    installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { UpdateDefaultButton(now); });
}

QtDialogWindow::~QtDialogWindow() = default;

void QtDialogWindow::CreateControl(const DialogItemTemplate& item, const ResourceSource& resources)
{
    std::unique_ptr<QtControl> control = CreateQtControl({*this, m_units, resources}, item);
    if (control == nullptr) {
        return;
    }
    if (QtPushButtonControl::IsTemplateDefault(item)) {
        m_templateDefaultId = item.id;
    }
    QWidget* widget = control->Widget();
    RememberBytes(*widget, item.text);
    widget->setAccessibleName(item.accessibleName.empty() ? WithoutMnemonics(DisplayText(item.text))
                                                          : DisplayText(item.accessibleName));
    widget->setVisible(item.style & WS_VISIBLE);
    widget->setEnabled(!(item.style & WS_DISABLED));
    widget->installEventFilter(this);
    m_controls.push_back({item.id, item.kind, item.style, widget, std::move(control)});
    m_backend.Register(widget);
}

void QtDialogWindow::AlignListCaptions(const DialogTemplate& tmpl, const std::vector<QWidget*>& widgets)
{
    for (const ListCaption& pair : FindListCaptions(tmpl)) {
        auto* label = qobject_cast<QLabel*>(widgets[pair.caption]);
        auto* list = qobject_cast<QComboBox*>(widgets[pair.list]);
        if (label == nullptr || list == nullptr) {
            continue;
        }
        // The style centres the list's text in its field; the label's text
        // stands at the top of its contents.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        const QFontMetrics listMetrics(list->font());
        const int listBaseline =
            list->y() + field.top() + (field.height() - listMetrics.height()) / 2 + listMetrics.ascent();
        const int labelBaseline = label->y() + label->contentsRect().top() + label->fontMetrics().ascent();
        label->move(label->x(), label->y() + listBaseline - labelBaseline);
    }
}

QWidget* QtDialogWindow::ControlWidget(int id) const
{
    for (const Control& control : m_controls) {
        if (control.id == id) {
            return control.widget;
        }
    }
    return nullptr;
}

const QtDialogWindow::Control* QtDialogWindow::FindControl(const QWidget* widget) const
{
    for (const Control& control : m_controls) {
        if (control.widget == widget) {
            return &control;
        }
    }
    return nullptr;
}

int QtDialogWindow::DefaultButtonId() const
{
    if (const Control* focused = FindControl(QApplication::focusWidget());
        focused != nullptr && qobject_cast<QPushButton*>(focused->widget) != nullptr) {
        return focused->id;
    }
    return m_templateDefaultId;
}

void QtDialogWindow::UpdateDefaultButton(QWidget* focus)
{
    // As on Windows, a focused push button is the default while it has the
    // focus; elsewhere the template's default push button is.
    const Control* focused = FindControl(focus);
    if (focused == nullptr && focus != nullptr && focus->window() != this) {
        return;
    }
    const int defaultId = focused != nullptr && qobject_cast<QPushButton*>(focused->widget) != nullptr
                              ? focused->id
                              : m_templateDefaultId;
    for (const Control& control : m_controls) {
        if (auto* button = qobject_cast<QPushButton*>(control.widget)) {
            button->setDefault(control.id == defaultId);
        }
    }
}

void QtDialogWindow::ResetSystemMenu()
{
    if (m_systemMenu == nullptr) {
        return;
    }
    // The standard items of a dialog's system menu; moving and sizing are the
    // window manager's own.
    m_systemMenu->clear();
    if (m_style & WS_MINIMIZEBOX) {
        QAction* minimize = m_systemMenu->addAction(QStringLiteral("Mi&nimize"));
        minimize->setData(SC_MINIMIZE);
    }
    QAction* close = m_systemMenu->addAction(QStringLiteral("&Close\tAlt+F4"));
    close->setData(SC_CLOSE);
}

void QtDialogWindow::ShowSystemMenu(const QPoint& globalPos)
{
    if (m_systemMenu == nullptr || !isEnabled()) {
        return;
    }
    const QPointer<QtDialogWindow> alive(this);
    // An item a reader presses is triggered without the menu's own choice,
    // so the menu is closed with it as chosen.
    QAction* triggered = nullptr;
    const QMetaObject::Connection watch =
        connect(m_systemMenu, &QMenu::triggered, m_systemMenu, [this, &triggered](QAction* action) {
            triggered = action;
            m_systemMenu->close();
        });
    QAction* chosen = m_systemMenu->exec(globalPos);
    disconnect(watch);
    if (chosen == nullptr) {
        chosen = triggered;
    }
    if (alive && chosen != nullptr && !m_retired) {
        Dispatch(WM_SYSCOMMAND, chosen->data().toUInt(), 0);
    }
}

QPoint QtDialogWindow::KeyboardMenuPosition() const
{
    return mapToGlobal(QPoint(0, 0));
}

int QtDialogWindow::RunModal()
{
    if (m_ended) {
        return m_result;
    }
    const QtModalActivation modality(*this, m_owner);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_loop = &loop;
    const int result = loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    return m_ended ? m_result : result;
}

void QtDialogWindow::EndModal(int result)
{
    m_result = result;
    m_ended = true;
    if (m_loop != nullptr) {
        m_loop->exit(result);
    }
}

void QtDialogWindow::EnableKeepingFocus(bool enable)
{
    if (!enable && isEnabled()) {
        m_focusWhileDisabled = focusWidget();
    }
    setEnabled(enable);
    if (!enable || m_focusWhileDisabled == nullptr) {
        return;
    }
    QWidget* control = m_focusWhileDisabled;
    m_focusWhileDisabled = nullptr;
    // Into an inactive window this only marks the control as the one its
    // activation focuses.
    if (focusWidget() == nullptr && control->isEnabled() && control->isVisibleTo(this)) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

QKeySequence SequenceOf(const WindowBackend::Shortcut& shortcut)
{
    // Letters and digits are their ASCII codes in both numberings; the
    // function keys follow on from F1 in both.
    int key = static_cast<int>(shortcut.key);
    if (shortcut.key >= VK_F1 && shortcut.key < VK_F1 + 24) {
        key = Qt::Key_F1 + static_cast<int>(shortcut.key - VK_F1);
    }
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, shortcut.control);
    modifiers.setFlag(Qt::ShiftModifier, shortcut.shift);
    modifiers.setFlag(Qt::AltModifier, shortcut.alt);
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace

void QtDialogWindow::SetShortcuts(std::span<const WindowBackend::Shortcut> shortcuts)
{
    for (QShortcut* shortcut : m_shortcuts) {
        delete shortcut;
    }
    m_shortcuts.clear();
    for (const WindowBackend::Shortcut& wanted : shortcuts) {
        auto* shortcut = new QShortcut(SequenceOf(wanted), this);
        shortcut->setContext(Qt::WindowShortcut);
        const auto command = static_cast<int>(wanted.command);
        connect(shortcut, &QShortcut::activated, this,
                [this, command] { SendCommand(command, kShortcutNotification, nullptr); });
        m_shortcuts.push_back(shortcut);
    }
}

bool QtDialogWindow::IsShortcut(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (const QShortcut* shortcut : m_shortcuts) {
        if (shortcut->key() == pressed) {
            return true;
        }
    }
    return false;
}

void QtDialogWindow::Retire()
{
    m_retired = true;
    disconnect(qApp, nullptr, this, nullptr);
    for (const Control& control : m_controls) {
        control.widget->removeEventFilter(this);
        control.widget->blockSignals(true);
        m_backend.Unregister(control.widget);
    }
    removeEventFilter(this);
}

LRESULT QtDialogWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_retired) {
        return 0;
    }
    return m_backend.Dispatch(QtBackend::HandleOf(this), message, wParam, lParam);
}

void QtDialogWindow::SendCommand(int id, WORD code, const QWidget* sender)
{
    Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code),
             reinterpret_cast<LPARAM>(QtBackend::HandleOf(sender)));
}

void QtDialogWindow::SendCommand(int id, WORD code)
{
    SendCommand(id, code, ControlWidget(id));
}

void QtDialogWindow::PressDefaultButton()
{
    const int id = DefaultButtonId();
    if (QWidget* button = ControlWidget(id); button != nullptr && !button->isEnabled()) {
        return;
    }
    SendCommand(id, BN_CLICKED);
}

bool QtDialogWindow::HandleDialogKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Escape:
        if (modifiers == Qt::NoModifier) {
            SendCommand(IDCANCEL, BN_CLICKED);
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            PressDefaultButton();
            return true;
        }
        break;
    case Qt::Key_F10:
        if (modifiers == Qt::ShiftModifier) {
            ShowSystemMenu(KeyboardMenuPosition());
            return true;
        }
        break;
    case Qt::Key_Menu:
        if (modifiers == Qt::NoModifier) {
            ShowSystemMenu(KeyboardMenuPosition());
            return true;
        }
        break;
    case Qt::Key_Space:
        // Alt+Space opens the system menu where no window manager took it.
        if (modifiers == Qt::AltModifier) {
            ShowSystemMenu(KeyboardMenuPosition());
            return true;
        }
        break;
    case Qt::Key_F4:
        // Where no window manager turns Alt+F4 into a close request, we do.
        if (modifiers == Qt::AltModifier) {
            Dispatch(WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

bool QtDialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_retired || !isEnabled()) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        return HandleDialogKey(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::ShortcutOverride && IsShortcut(*static_cast<QKeyEvent*>(event))) {
        // The dialog's shortcuts come before what a control would do with
        // the key, as the accelerators come before the control on Windows:
        // the control never hears of it and so cannot claim it.
        return true;
    }
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // The Menu key opens the system menu (above); a window system that
        // also reports it as a context-menu request must not open a second one.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QtDialogWindow::closeEvent(QCloseEvent* event)
{
    // The close box and the window manager's close request are the system
    // command Close; whether the window goes is the dialog's decision.
    event->ignore();
    if (isEnabled() && !m_retired) {
        Dispatch(WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

void QtDialogWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // Linux window managers keep the window menu to themselves, so the
    // dialog's system menu opens on the dialog's own ground.
    ShowSystemMenu(event->globalPos());
    event->accept();
}

void QtDialogWindow::paintEvent(QPaintEvent*)
{
    // The dialog's WM_PAINT handler paints over the widgets' ground. Linux
    // window managers show a minimised window as an icon of their own and Qt
    // never asks it to paint, so a dialog's minimised branch is not reached
    // here; the window icon (WM_SETICON) is what the task bar shows instead.
    const QtPaintScope scope(m_backend, *this);
    m_paintHandle = scope.Handle();
    Dispatch(WM_PAINT);
    m_paintHandle = nullptr;
}
