#include "framework/qt/QtBackend.h"
#include "framework/TextMessages.h"

#include "framework/Afx.h"
#include "framework/WindowPlacement.h"
#include "framework/WindowStyles.h"
#include "framework/qt/QtControl.h"
#include "framework/qt/QtDeviceContext.h"
#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtFrameExtents.h"
#include "framework/qt/QtIconFile.h"
#include "framework/qt/QtKeyboardReturn.h"
#include "framework/qt/QtModalActivation.h"
#include "framework/qt/QtPainting.h"
#include "framework/qt/QtText.h"

#include <QtCore/QBuffer>
#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>

#include <vector>

namespace {

// The control behind `hWnd`, or null when it is none (any more).
const QtDialogWindow::Control* ControlOf(const QtBackend& backend, HWND hWnd)
{
    const QWidget* widget = backend.WidgetOf(hWnd);
    if (widget == nullptr) {
        return nullptr;
    }
    const auto* window = dynamic_cast<const QtDialogWindow*>(widget->window());
    return window != nullptr ? window->FindControl(widget) : nullptr;
}

RECT ToRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Shows `window` and leaves the activation (and so the focus) with the
// window that has it. The window manager is asked to (openbox, for one,
// does as asked); a platform that pays no heed (Qt's offscreen one, some
// compositors) activates the new window
// anyway, from the events the show queued: an activation of the new window
// among the first the event loop hands on is undone. Later ones, a click or
// a program's own request, are left alone.
void ShowWithoutActivating(QWidget& window)
{
    const QPointer<QWidget> active(QApplication::activeWindow());
    // Under Wayland the compositor hands the keyboard out, often to the new
    // window as it maps, long after the show and without a word from us: the
    // keys it then sends the new window go on to the one that had them.
    if (active != nullptr && active != &window &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        new QtKeyboardReturn(window, *active);
    }
    if (active != nullptr && active != &window) {
        // Watching from before the show: a platform may activate within it.
        auto* watch = new QObject(&window);
        const QPointer<QWidget> shown(&window);
        const auto stop = [watch] {
            QObject::disconnect(qGuiApp, nullptr, watch, nullptr);
            watch->deleteLater();
        };
        // Other changes may come first (a system menu that chose the command
        // closing), so the watch goes on past them to its end.
        QObject::connect(
            qGuiApp, &QGuiApplication::focusWindowChanged, watch, [shown, active, stop](QWindow* now) {
                if (shown != nullptr && active != nullptr && now != nullptr && now == shown->windowHandle()) {
                    active->activateWindow();
                    stop();
                }
            });
        // A turn of the event loop hands on the window system's events after
        // its timers: the watch ends at the second turn's timers.
        QTimer::singleShot(0, watch, [watch, stop] { QTimer::singleShot(0, watch, stop); });
    }
    // Qt hands the attribute to the window system's window only when it
    // makes that window, and ours are made before they are first shown (for
    // their owner's sake): the window's own property is what the X11
    // platform reads as it maps it (_NET_WM_USER_TIME 0 for the window manager).
    // A window that never takes the activation would be drawn in the
    // style's colours for a window in the background all its life (Adwaita
    // dims them until it looks disabled): its inactive colours are its
    // active ones.
    QPalette palette = window.palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        palette.setBrush(QPalette::Inactive, colorRole, palette.brush(QPalette::Active, colorRole));
    }
    window.setPalette(palette);
    QWindow* handle = window.windowHandle();
    window.setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (handle != nullptr) {
        handle->setProperty("_q_showWithoutActivating", true);
    }
    window.show();
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (handle != nullptr) {
        handle->setProperty("_q_showWithoutActivating", false);
    }
}

// The owner of a window that goes takes over as the active window, as it
// does on Windows, and with it the focus it had; not every window manager
// (or none at all) would hand it back by itself.
void ActivateOwner(QWidget* owner)
{
    if (owner != nullptr && owner->isVisible() && owner->isEnabled()) {
        owner->activateWindow();
    }
}

}  // namespace

QtBackend::QtBackend()
{
    if (QApplication::instance() == nullptr) {
        // AfxWinInit makes the backend once the application object knows its
        // name; a backend made before that starts nameless and takes the
        // name with its first window.
        const char* name = AfxGetAppName();
        m_programName = name != nullptr ? name : "";
        m_argv[0] = m_programName.data();
        m_ownApplication = std::make_unique<QApplication>(m_argc, m_argv);
    }
    AdoptApplicationName();
    // Wayland compositors match a window to its desktop entry (and so its
    // icon) by this name alone.
    QGuiApplication::setDesktopFileName(QStringLiteral(FRETLORE_DESKTOP_FILE_NAME));
    // Our modal runs end the program, not the last window to close.
    QApplication::setQuitOnLastWindowClosed(false);
    m_postBox = std::make_unique<QObject>();
}

QtBackend::~QtBackend() = default;

void QtBackend::AdoptApplicationName()
{
    if (const char* name = AfxGetAppName(); name != nullptr && *name != '\0') {
        QApplication::setApplicationName(QString::fromUtf8(name));
    }
}

QWidget* QtBackend::WidgetOf(HWND hWnd) const
{
    auto* widget = reinterpret_cast<QWidget*>(hWnd);
    return m_live.contains(widget) ? widget : nullptr;
}

HWND QtBackend::HandleOf(const QWidget* widget)
{
    return reinterpret_cast<HWND>(const_cast<QWidget*>(widget));
}

QtDialogWindow* QtBackend::DialogOf(HWND hWnd) const
{
    return dynamic_cast<QtDialogWindow*>(WidgetOf(hWnd));
}

void QtBackend::Register(QWidget* widget)
{
    m_live.insert(widget);
}

void QtBackend::Unregister(QWidget* widget)
{
    m_live.erase(widget);
}

void QtBackend::SetDispatcher(MessageDispatcher dispatcher)
{
    m_dispatcher = dispatcher;
}

LRESULT QtBackend::Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_dispatcher != nullptr) {
        return m_dispatcher(hWnd, message, wParam, lParam);
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

HWND QtBackend::CreateDialogWindow(const DialogTemplate& tmpl, HWND owner, const ResourceSource& resources,
                                   LPARAM initParam)
{
    AdoptApplicationName();
    auto* window = new QtDialogWindow(*this, tmpl, WidgetOf(owner), resources);
    Register(window);
    if (QMenu* menu = window->SystemMenu()) {
        m_menus.insert(menu);
    }
    HWND hWnd = HandleOf(window);
    if (Dispatch(hWnd, WM_INITDIALOG, 0, initParam) != FALSE) {
        if (HWND first = GetFirstTabStop(hWnd)) {
            SetFocus(first);
        }
    }
    return hWnd;
}

std::vector<QtDialogWindow*> QtBackend::OwnedDialogs(const QWidget* owner) const
{
    std::vector<QtDialogWindow*> owned;
    for (const QWidget* widget : m_live) {
        auto* dialog = dynamic_cast<QtDialogWindow*>(const_cast<QWidget*>(widget));
        if (dialog != nullptr && dialog->Owner() == owner) {
            owned.push_back(dialog);
        }
    }
    return owned;
}

void QtBackend::DestroyWindow(HWND hWnd)
{
    QtDialogWindow* window = DialogOf(hWnd);
    if (window == nullptr) {
        return;
    }
    // Owned windows go first, as they do on Windows; Qt would only have
    // left them without a transient parent.
    for (QtDialogWindow* owned : OwnedDialogs(window)) {
        DestroyWindow(HandleOf(owned));
    }
    // Told while its controls are still known, so that their wrappers let go.
    Dispatch(hWnd, WM_DESTROY);
    Dispatch(hWnd, WM_NCDESTROY);
    if (DialogOf(hWnd) != window) {
        return;  // a handler of those destroyed it already
    }
    // A window already hidden (a modal one at its end) had the activation
    // until then.
    const bool wasActive = window->isActiveWindow() || !window->isVisible();
    window->Retire();
    window->hide();
    if (wasActive) {
        ActivateOwner(window->Owner());
    }
    m_menus.erase(window->SystemMenu());
    Unregister(window);
    // Deleted once control is back in an event loop: the call that ends a
    // dialog may come from inside one of its own widgets' signals.
    window->deleteLater();
}

int QtBackend::RunModalLoop(HWND hWnd)
{
    QtDialogWindow* window = DialogOf(hWnd);
    return window != nullptr ? window->RunModal() : -1;
}

void QtBackend::EndModalLoop(HWND hWnd, int result)
{
    if (QtDialogWindow* window = DialogOf(hWnd)) {
        window->EndModal(result);
    }
}

void QtBackend::ShowWindow(HWND hWnd, int command)
{
    QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr) {
        return;
    }
    switch (command) {
    case SW_HIDE: {
        const bool wasActive = widget->isActiveWindow();
        widget->hide();
        if (const QtDialogWindow* dialog = DialogOf(hWnd); wasActive && dialog != nullptr) {
            ActivateOwner(dialog->Owner());
        }
        break;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        widget->showMinimized();
        break;
    case SW_RESTORE:
        widget->showNormal();
        break;
    case SW_SHOWNOACTIVATE:
        ShowWithoutActivating(*widget);
        break;
    default:
        widget->show();
        break;
    }
}

bool QtBackend::IsWindowVisible(HWND hWnd) const
{
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr && widget->isVisible();
}

bool QtBackend::IsIconic(HWND hWnd) const
{
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr && widget->isWindow() && widget->isMinimized();
}

void QtBackend::EnableWindow(HWND hWnd, bool enable)
{
    if (QtDialogWindow* dialog = DialogOf(hWnd)) {
        dialog->EnableKeepingFocus(enable);
    } else if (QWidget* widget = WidgetOf(hWnd)) {
        widget->setEnabled(enable);
    }
}

bool QtBackend::IsWindowEnabled(HWND hWnd) const
{
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr && widget->isEnabled();
}

RECT QtBackend::GetClientRect(HWND hWnd) const
{
    const QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr) {
        return {};
    }
    return {0, 0, widget->width(), widget->height()};
}

QMargins QtBackend::FrameMargins(const QWidget& window) const
{
    const auto marginsOf = [](const QWidget& widget) {
        const QRect outer = widget.frameGeometry();
        const QRect inner = widget.geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    const auto decorated = [&](const QWidget* widget) {
        return widget != nullptr && widget->isWindow() && widget->isVisible() && !marginsOf(*widget).isNull();
    };
    if (decorated(&window)) {
        return marginsOf(window);
    }
    if (const auto* dialog = dynamic_cast<const QtDialogWindow*>(&window); dialog != nullptr) {
        if (decorated(dialog->Owner())) {
            return marginsOf(*dialog->Owner());
        }
    }
    for (const QWidget* widget : m_live) {
        if (decorated(widget)) {
            return marginsOf(*widget);
        }
    }
    // The first window of a start: none decorated yet to go by, so the
    // window manager is asked (else it would be placed as if frameless and
    // land off centre by its caption).
    return AskFrameExtents(const_cast<QWidget&>(window)).value_or(QMargins());
}

RECT QtBackend::GetWindowRect(HWND hWnd) const
{
    const QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr) {
        return {};
    }
    // A control: where it is on the screen, as on Windows.
    if (!widget->isWindow()) {
        return ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    }
    // A window has no frame until the window manager has decorated it: one
    // not yet shown counts with the frame its window manager gives our
    // others, so that it is placed as it will be seen, caption and all.
    return ToRect(widget->geometry().marginsAdded(FrameMargins(*widget)));
}

RECT QtBackend::GetWorkArea(HWND hWnd) const
{
    const QWidget* widget = WidgetOf(hWnd);
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) {
        return {};
    }
    return ToRect(screen->availableGeometry());
}

void QtBackend::MoveWindow(HWND hWnd, POINT topLeft)
{
    // The frame's corner, by the same frame as GetWindowRect's; the inside
    // is what Qt places exactly whether or not the window is decorated yet.
    if (QWidget* widget = WidgetOf(hWnd)) {
        const QMargins frame = FrameMargins(*widget);
        widget->setGeometry(QRect(QPoint(topLeft.x + frame.left(), topLeft.y + frame.top()), widget->size()));
    }
}

HWND QtBackend::GetDlgItem(HWND hDlg, int id) const
{
    const QtDialogWindow* window = DialogOf(hDlg);
    if (window == nullptr) {
        return nullptr;
    }
    QWidget* control = window->ControlWidget(id);
    return control != nullptr && m_live.contains(control) ? HandleOf(control) : nullptr;
}

int QtBackend::GetDlgCtrlID(HWND hWnd) const
{
    const QtDialogWindow::Control* control = ControlOf(*this, hWnd);
    return control != nullptr ? control->id : 0;
}

HWND QtBackend::GetParent(HWND hWnd) const
{
    const QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr || widget->isWindow()) {
        return nullptr;
    }
    return HandleOf(widget->window());
}

HWND QtBackend::GetFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    return m_live.contains(focus) ? HandleOf(focus) : nullptr;
}

void QtBackend::SetFocus(HWND hWnd)
{
    if (QWidget* widget = WidgetOf(hWnd)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

HWND QtBackend::GetFirstTabStop(HWND hDlg) const
{
    const QtDialogWindow* window = DialogOf(hDlg);
    if (window == nullptr) {
        return nullptr;
    }
    for (const QtDialogWindow::Control& control : window->Controls()) {
        if ((control.widget->focusPolicy() & Qt::TabFocus) && control.widget->isEnabled() &&
            !control.widget->isHidden()) {
            return HandleOf(control.widget);
        }
    }
    return nullptr;
}

LRESULT QtBackend::DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (QtDialogWindow* dialog = DialogOf(hWnd)) {
        return DialogDefault(*dialog, message, wParam, lParam);
    }
    if (const QtDialogWindow::Control* control = ControlOf(*this, hWnd)) {
        return control->handler->Answer(message, wParam, lParam);
    }
    return 0;
}

LRESULT QtBackend::DialogDefault(QtDialogWindow& dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = HandleOf(&dialog);
    switch (message) {
    case WM_SYSCOMMAND:
        switch (static_cast<UINT>(wParam) & 0xFFF0) {
        case SC_CLOSE:
            Dispatch(hWnd, WM_CLOSE);
            break;
        case SC_MINIMIZE:
            if (dialog.Style() & WS_MINIMIZEBOX) {
                dialog.showMinimized();
            }
            break;
        case SC_RESTORE:
            dialog.showNormal();
            break;
        default:
            // Moving and sizing belong to the window manager; the dialog
            // cannot be maximised.
            break;
        }
        return 0;
    case WM_CLOSE:
        // A dialog's close request is the Cancel command.
        Dispatch(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDCANCEL)));
        return 0;
    case WM_SETTEXT: {
        const char* text = TextParameter(lParam);
        RememberBytes(dialog, text);
        dialog.setWindowTitle(DisplayText(text));
        return TRUE;
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(WidgetBytes(dialog, dialog.windowTitle()).size());
    case WM_GETTEXT:
        return CopyText(WidgetBytes(dialog, dialog.windowTitle()), wParam, lParam);
    case WM_SETICON: {
        const bool big = wParam == ICON_BIG;
        const HICON previous = dialog.Icon(big);
        const auto icon = reinterpret_cast<HICON>(lParam);
        dialog.SetIconHandle(big, icon);
        // Qt keeps one icon of several sizes for a window: the big one, or
        // the small one while there is no big one.
        const HICON shown = dialog.Icon(true) != nullptr ? dialog.Icon(true) : dialog.Icon(false);
        const QIcon* qicon = IconOf(shown);
        dialog.setWindowIcon(qicon != nullptr ? *qicon : QIcon());
        return reinterpret_cast<LRESULT>(previous);
    }
    case DM_GETDEFID:
        return static_cast<LRESULT>(MAKEWPARAM(static_cast<WORD>(dialog.DefaultButtonId()), 0x534B));
    default:
        return 0;
    }
}

void QtBackend::PlaceMessageBox(QMessageBox& box) const
{
    // Centred over its owner while the owner is in view, else on the
    // screen's work area (Qt would put a box over an owner not yet shown in
    // the screen's corner), and wholly on that work area.
    const QWidget* owner = box.parentWidget();
    const bool ownerSeen = owner != nullptr && owner->isVisible() && !owner->isMinimized();
    const QScreen* screen = ownerSeen ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const RECT workArea = ToRect(screen->availableGeometry());
    const RECT over = ownerSeen ? GetWindowRect(HandleOf(owner)) : workArea;
    // A platform that frames a window as soon as it is made tells the box's
    // own frame now; else it will be the one our windows have.
    box.adjustSize();
    box.winId();
    const QRect outer = box.frameGeometry();
    const QRect inner = box.geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    const bool framed = !frame.isNull();
    if (!framed && owner != nullptr) {
        frame = FrameMargins(*owner);
    }
    const RECT boxFrame = ToRect(inner.marginsAdded(frame));
    const POINT at = CentreOver(boxFrame, over, workArea);
    // move() places the frame Qt knows of; of a box not framed yet, that is
    // its inside, which goes within the frame it will have.
    box.move(framed ? at.x : at.x + frame.left(), framed ? at.y : at.y + frame.top());
}

int QtBackend::MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT)
{
    AdoptApplicationName();
    QMessageBox box(QMessageBox::NoIcon, DisplayText(caption), DisplayText(text), QMessageBox::Ok,
                    WidgetOf(owner));
    box.setTextFormat(Qt::PlainText);
    const QtModalActivation modality(box, WidgetOf(owner));
    PlaceMessageBox(box);
    box.exec();
    ActivateOwner(WidgetOf(owner));
    return IDOK;
}

namespace {

// Every image of an .ico file that our own reader does not read, through
// Qt's image plugin for the format.
std::vector<QImage> ReadIconImagesThroughPlugin(std::span<const std::uint8_t> icoFile)
{
    QByteArray data(reinterpret_cast<const char*>(icoFile.data()), static_cast<qsizetype>(icoFile.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> images;
    for (;;) {
        QImage image = reader.read();
        if (image.isNull()) {
            break;
        }
        images.push_back(std::move(image));
        if (!reader.jumpToNextImage()) {
            break;
        }
    }
    return images;
}

}  // namespace

HICON QtBackend::CreateIconFromFile(std::span<const std::uint8_t> icoFile)
{
    std::vector<QImage> images = ReadPalettedIconImages(icoFile);
    if (images.empty()) {
        images = ReadIconImagesThroughPlugin(icoFile);
    }
    QIcon icon;
    for (const QImage& image : images) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull()) {
        return nullptr;
    }
    m_icons.push_back(icon);
    return reinterpret_cast<HICON>(&m_icons.back());
}

const QIcon* QtBackend::IconOf(HICON hIcon) const
{
    for (const QIcon& icon : m_icons) {
        if (reinterpret_cast<HICON>(const_cast<QIcon*>(&icon)) == hIcon) {
            return &icon;
        }
    }
    return nullptr;
}

int QtBackend::GetSystemMetrics(int index) const
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    default:
        return 0;
    }
}

HDC QtBackend::BeginPaint(HWND hWnd)
{
    // Qt paints only inside a paint event; outside one there is nothing to draw on.
    const QtDialogWindow* window = DialogOf(hWnd);
    return window != nullptr ? window->PaintHandle() : nullptr;
}

void QtBackend::EndPaint(HWND, HDC) {}

bool QtBackend::DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    const QtDeviceContext* context = ContextOf(hDC);
    const QIcon* icon = IconOf(hIcon);
    if (context == nullptr || icon == nullptr) {
        return false;
    }
    const int size = GetSystemMetrics(SM_CXICON);
    context->painter.drawPixmap(x, y, icon->pixmap(size, size));
    return true;
}

HDC QtBackend::HandleOf(const QtDeviceContext* context)
{
    return reinterpret_cast<HDC>(const_cast<QtDeviceContext*>(context));
}

const QtDeviceContext* QtBackend::ContextOf(HDC hDC) const
{
    const auto* context = reinterpret_cast<const QtDeviceContext*>(hDC);
    return m_contexts.contains(context) ? context : nullptr;
}

void QtBackend::RegisterContext(const QtDeviceContext* context)
{
    m_contexts.insert(context);
}

void QtBackend::UnregisterContext(const QtDeviceContext* context)
{
    m_contexts.erase(context);
}

void QtBackend::InvalidateRect(HWND hWnd)
{
    if (QWidget* widget = WidgetOf(hWnd)) {
        widget->update();
    }
}

bool QtBackend::PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Queued to an object of the windows' thread, so the call runs there; the
    // handle is looked at only then, where the widgets live.
    return QMetaObject::invokeMethod(
        m_postBox.get(),
        [this, hWnd, message, wParam, lParam] {
            if (WidgetOf(hWnd) != nullptr) {
                Dispatch(hWnd, message, wParam, lParam);
            }
        },
        Qt::QueuedConnection);
}

COLORREF QtBackend::GetSysColor(int index) const
{
    // The running style's palette: the dialog's ground is the window role,
    // an edit box's the base role, and the system's window text is the text
    // that goes on the base.
    const QPalette palette = QApplication::palette();
    QColor color;
    switch (index) {
    case COLOR_BTNFACE:
        color = palette.color(QPalette::Active, QPalette::Window);
        break;
    case COLOR_WINDOW:
        color = palette.color(QPalette::Active, QPalette::Base);
        break;
    case COLOR_WINDOWTEXT:
        color = palette.color(QPalette::Active, QPalette::Text);
        break;
    case COLOR_BTNTEXT:
        color = palette.color(QPalette::Active, QPalette::WindowText);
        break;
    case COLOR_HIGHLIGHT:
        color = palette.color(QPalette::Active, QPalette::Highlight);
        break;
    case COLOR_HIGHLIGHTTEXT:
        color = palette.color(QPalette::Active, QPalette::HighlightedText);
        break;
    case COLOR_GRAYTEXT:
        color = palette.color(QPalette::Disabled, QPalette::WindowText);
        break;
    default:
        return 0;
    }
    return RGB(color.red(), color.green(), color.blue());
}

void QtBackend::PaintLine(HDC hDC, POINT from, POINT to, const PenStyle& pen)
{
    if (const QtDeviceContext* context = ContextOf(hDC)) {
        ::PaintLine(context->painter, from, to, pen);
    }
}

void QtBackend::PaintEllipse(HDC hDC, const RECT& box, const PenStyle& pen, const BrushStyle& brush)
{
    if (const QtDeviceContext* context = ContextOf(hDC)) {
        ::PaintEllipse(context->painter, box, pen, brush);
    }
}

void QtBackend::PaintRoundRect(HDC hDC, const RECT& box, POINT corner, const PenStyle& pen,
                               const BrushStyle& brush)
{
    if (const QtDeviceContext* context = ContextOf(hDC)) {
        ::PaintRoundRect(context->painter, box, corner, pen, brush);
    }
}

void QtBackend::PaintRect(HDC hDC, const RECT& box, COLORREF color)
{
    if (const QtDeviceContext* context = ContextOf(hDC)) {
        ::PaintRect(context->painter, box, color);
    }
}

void QtBackend::PaintFocusRect(HDC hDC, const RECT& box)
{
    if (const QtDeviceContext* context = ContextOf(hDC)) {
        QStyleOptionFocusRect option;
        option.initFrom(&context->widget);
        option.rect = QRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
        option.backgroundColor = context->widget.palette().color(QPalette::Window);
        // The owner draws it when it has the focus, whichever way that came
        // (styles such as Fusion draw it after Tab only), as DrawFocusRect does.
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        context->widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &context->painter,
                                               &context->widget);
    }
}

void QtBackend::PaintText(HDC hDC, POINT at, UINT align, std::string_view text, const FontStyle& font,
                          COLORREF color)
{
    if (const QtDeviceContext* context = ContextOf(hDC)) {
        ::PaintText(context->painter, at, align, DisplayText(text), StyledFont(context->widget.font(), font),
                    color);
    }
}

SIZE QtBackend::MeasureText(HDC hDC, std::string_view text, const FontStyle& font) const
{
    const QtDeviceContext* context = ContextOf(hDC);
    return context != nullptr ? ::MeasureText(DisplayText(text), StyledFont(context->widget.font(), font))
                              : SIZE{};
}

HMENU QtBackend::GetSystemMenu(HWND hWnd, bool revert)
{
    QtDialogWindow* window = DialogOf(hWnd);
    if (window == nullptr || window->SystemMenu() == nullptr) {
        return nullptr;
    }
    if (revert) {
        window->ResetSystemMenu();
        return nullptr;
    }
    return reinterpret_cast<HMENU>(window->SystemMenu());
}

QMenu* QtBackend::MenuOf(HMENU hMenu) const
{
    auto* menu = reinterpret_cast<QMenu*>(hMenu);
    return m_menus.contains(menu) ? menu : nullptr;
}

bool QtBackend::AppendMenu(HMENU hMenu, UINT flags, UINT_PTR idNewItem, const char* text)
{
    QMenu* menu = MenuOf(hMenu);
    if (menu == nullptr) {
        return false;
    }
    if (flags & MF_SEPARATOR) {
        menu->addSeparator();
        return true;
    }
    // "&" marks the access key and "\t" parts off a shortcut's text, in Qt's
    // menus as in the system's.
    QAction* action = menu->addAction(DisplayText(text != nullptr ? text : ""));
    action->setData(static_cast<uint>(idNewItem));
    action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    return true;
}

int QtBackend::GetMenuItemCount(HMENU hMenu) const
{
    const QMenu* menu = MenuOf(hMenu);
    return menu != nullptr ? static_cast<int>(menu->actions().size()) : -1;
}

void QtBackend::SetAccessibleDescription(HWND hWnd, const std::string& text)
{
    if (QWidget* widget = WidgetOf(hWnd)) {
        widget->setAccessibleDescription(DisplayText(text));
    }
}

void QtBackend::AnnounceChange(HWND hWnd, const std::string& text)
{
    QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr) {
        return;
    }
    // Qt tells readers of a new description itself; the same text again is
    // news too (the same string set twice), so that one is told here.
    const QString description = DisplayText(text);
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
        return;
    }
    QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void QtBackend::SetToolTip(HWND hWnd, const std::string& text)
{
    // Qt shows a widget's tooltip while it is disabled too.
    if (QWidget* widget = WidgetOf(hWnd)) {
        widget->setToolTip(DisplayText(text));
    }
}

void QtBackend::SetShortcuts(HWND hDlg, std::span<const Shortcut> shortcuts)
{
    if (QtDialogWindow* dialog = DialogOf(hDlg)) {
        dialog->SetShortcuts(shortcuts);
    }
}

std::unique_ptr<WindowBackend> afx::CreatePlatformBackend()
{
    return std::make_unique<QtBackend>();
}
