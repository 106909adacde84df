#include "ui/framework/qt/QtDialogWindow.h"

#include "ui/framework/WindowStyles.h"
#include "ui/framework/qt/QtBackend.h"
#include "ui/framework/qt/QtText.h"

#include <QtCore/QBuffer>
#include <QtCore/QEventLoop>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// A drop-down list whose template height, as on Windows, includes the
// dropped-down part: the list shows as many rows as fit in it.
class DialogComboBox : public QComboBox {
public:
    DialogComboBox(QWidget* parent, int droppedHeight) : QComboBox(parent), m_droppedHeight(droppedHeight) {}

    void showPopup() override
    {
        const int row = view()->sizeHintForRow(0);
        if (row > 0) {
            setMaxVisibleItems(std::max(1, (m_droppedHeight - height()) / row));
        }
        QComboBox::showPopup();
    }

private:
    int m_droppedHeight;
};

// Drop-down lists open below themselves, as tall as their template says,
// whatever the style would do otherwise (some styles lay the whole list over
// the control, as tall as the screen allows).
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    static DropDownListStyle* Get()
    {
        static QPointer<DropDownListStyle> style;
        if (style == nullptr) {
            style = new DropDownListStyle;
            style->setParent(qApp);
        }
        return style;
    }
};

QString TextOf(std::string_view bytes)
{
    return DisplayText(bytes);
}

}  // namespace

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
      m_units(DialogBaseUnits::ForFont(QApplication::font()))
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
    setWindowTitle(TextOf(tmpl.caption));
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

    for (const DialogItemTemplate& item : tmpl.items) {
        CreateControl(item, resources);
    }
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
    // Frames and pictures lie under what they frame.
    for (const Control& control : m_controls) {
        if (qobject_cast<QGroupBox*>(control.widget) != nullptr) {
            control.widget->lower();
        }
    }

    if (tmpl.style & WS_SYSMENU) {
        m_systemMenu = new QMenu(this);
        ResetSystemMenu();
    }
    installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { UpdateDefaultButton(now); });
}

QtDialogWindow::~QtDialogWindow() = default;

void QtDialogWindow::CreateControl(const DialogItemTemplate& item, const ResourceSource& resources)
{
    const QRect area(m_units.ToPixelsX(item.x), m_units.ToPixelsY(item.y), m_units.ToPixelsX(item.cx),
                     m_units.ToPixelsY(item.cy));
    const bool tabStop = (item.style & WS_TABSTOP) != 0;
    QWidget* widget = nullptr;
    QString name = WithoutMnemonics(TextOf(item.text));

    switch (item.kind) {
    case ControlKind::ComboBox: {
        auto* combo = new DialogComboBox(this, area.height());
        combo->setEditable(false);
        combo->setStyle(DropDownListStyle::Get());
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        combo->view()->setVerticalScrollBarPolicy(item.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
        combo->setContextMenuPolicy(Qt::PreventContextMenu);
        combo->setGeometry(area.x(), area.y(), area.width(), combo->sizeHint().height());
        const HWND handle = QtBackend::HandleOf(combo);
        const int id = item.id;
        connect(combo, &QComboBox::activated, this, [this, id, handle](int) {
            Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(handle));
        });
        widget = combo;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(item.style & ES_READONLY);
        edit->setFrame(item.style & WS_BORDER);
        if ((item.style & 0x3) == ES_CENTER) {
            edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        } else if ((item.style & 0x3) == ES_RIGHT) {
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else {
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (edit->isReadOnly()) {
            // Read-only boxes show the dialog's ground, as they do on Windows,
            // so that nobody mistakes them for fields to type in.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        if (!(item.style & WS_BORDER)) {
            // Without a frame the text sits at the top, level with the label beside it.
            edit->setAlignment((edit->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
            edit->setTextMargins(0, 0, 0, 0);
            edit->setStyleSheet(
                QStringLiteral("QLineEdit { border: none; padding: 0px; background: transparent; }"));
        }
        // A text too long for its box can still be read whole.
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            const int room = edit->contentsRect().width() - 4;
            edit->setToolTip(edit->fontMetrics().horizontalAdvance(text) > room ? text : QString());
        });
        edit->setText(TextOf(item.text));
        edit->setCursorPosition(0);
        edit->setGeometry(area);
        // Without a tab stop the box can still be clicked into, to select and copy.
        edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        widget = edit;
        break;
    }
    case ControlKind::Button: {
        if ((item.style & BS_TYPEMASK) == BS_GROUPBOX) {
            auto* group = new QGroupBox(TextOf(item.text), this);
            group->setFocusPolicy(Qt::NoFocus);
            group->setGeometry(area);
            widget = group;
            break;
        }
        auto* button = new QPushButton(TextOf(item.text), this);
        button->setAutoDefault(false);
        if (item.style & BS_FLAT) {
            // A flat button keeps a thin frame, thicker while it is the
            // default; Qt's own flat buttons lose their frame altogether.
            button->setStyleSheet(QStringLiteral(
                "QPushButton { border: 1px solid palette(dark); background-color: palette(button);"
                " color: palette(button-text); padding: 0px 4px; }"
                "QPushButton:default { border: 2px solid palette(shadow); }"
                "QPushButton:focus { border-color: palette(highlight); }"
                "QPushButton:pressed { background-color: palette(mid); }"
                "QPushButton:disabled { color: palette(mid); }"));
        }
        if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            m_templateDefaultId = item.id;
            button->setDefault(true);
        }
        button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        button->setContextMenuPolicy(Qt::PreventContextMenu);
        button->setGeometry(area);
        const int id = item.id;
        connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id, BN_CLICKED); });
        widget = button;
        break;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        if ((item.style & SS_TYPEMASK) == SS_BITMAP) {
            // A picture control takes its picture's own size.
            const auto file = resources.FindBitmap(item.imageId);
            QImage image;
            image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP");
            if (item.style & SS_SUNKEN) {
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                label->setLineWidth(1);
            }
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (!image.isNull()) {
                label->setPixmap(QPixmap::fromImage(image));
                const int frame = 2 * label->frameWidth();
                label->setGeometry(area.x(), area.y(), image.width() + frame, image.height() + frame);
            } else {
                label->setGeometry(area);
            }
        } else {
            const QString text = item.style & SS_NOPREFIX ? TextOf(item.text) : name;
            label->setText(text);
            // Lines break at spaces only where the text does not fit, as on
            // Windows; a short word such as "->" never breaks.
            int widest = 0;
            for (const QString& line : text.split(u'\n')) {
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
            }
            label->setWordWrap(widest > area.width());
            const std::uint32_t align = item.style & SS_TYPEMASK;
            label->setAlignment((align == SS_CENTER  ? Qt::AlignHCenter
                                 : align == SS_RIGHT ? Qt::AlignRight
                                                     : Qt::AlignLeft) |
                                Qt::AlignTop);
            label->setGeometry(area);
        }
        label->setFocusPolicy(Qt::NoFocus);
        widget = label;
        break;
    }
    }

    RememberBytes(*widget, item.text);
    widget->setAccessibleName(item.accessibleName.empty() ? name : TextOf(item.accessibleName));
    widget->setVisible(item.style & WS_VISIBLE);
    widget->setEnabled(!(item.style & WS_DISABLED));
    widget->installEventFilter(this);
    m_controls.push_back({item.id, item.kind, item.style, widget});
    m_backend.Register(widget);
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
    QAction* chosen = m_systemMenu->exec(globalPos);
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

void QtDialogWindow::SendCommand(int id, WORD code)
{
    Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code),
             reinterpret_cast<LPARAM>(QtBackend::HandleOf(ControlWidget(id))));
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
    QPainter painter(this);
    m_painter = &painter;
    Dispatch(WM_PAINT);
    m_painter = nullptr;
}
