/*
 * Translates Qt's paint, mouse and key events on one widget into Win32-style messages for its
 * dialog. The style bits read at construction decide whether clicks and keys are reported; the
 * rest goes to QWidget's own handlers. Each message carries a pointer to a struct on the stack, so
 * a receiver must not keep it after the handler returns.
 */
#include "framework/qt/QtOwnerDrawControl.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtBackend.h"
#include "framework/qt/QtDeviceContext.h"
#include "framework/qt/QtDialogWindow.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace {

// The virtual-key code of a key the control reports, or 0.
UINT ReportedKey(const QKeyEvent& key)
{
    // A modified key is the dialog's (a shortcut) or nobody's.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        // The keypad flag is masked out first, so an arrow on the numeric keypad still counts,
        // while Shift+Left ends here.
        return 0;
    }
    switch (key.key()) {
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    default:
        return 0;
    }
}

}  // namespace

QtOwnerDrawWidget::QtOwnerDrawWidget(QtDialogWindow& dialog, int id, std::uint32_t style)
    : QWidget(&dialog), m_dialog(dialog), m_id(id), m_reportsClicks(style & SS_NOTIFY),
      m_reportsKeys(style & WS_TABSTOP)
{
    setFocusPolicy(m_reportsKeys ? Qt::StrongFocus : Qt::NoFocus);
}

void QtOwnerDrawWidget::paintEvent(QPaintEvent*)
{
    // Declared before the message is sent so that it outlives the dispatch: the handler draws
    // through its handle.
    QtPaintScope scope(m_dialog.Backend(), *this);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(m_id);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = hasFocus() ? ODS_FOCUS : 0;
    item.hwndItem = QtBackend::HandleOf(this);
    item.hDC = scope.Handle();
    // Relative to the widget, so the origin is 0, 0 wherever the control sits in the dialog.
    item.rcItem = {0, 0, width(), height()};
    m_dialog.Dispatch(WM_DRAWITEM, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(&item));
}

void QtOwnerDrawWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_reportsClicks || event->button() != Qt::LeftButton) {
        // The base handler leaves the press unaccepted, so it can travel on to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    // The focus policy has given the control the focus already.
    const QPoint at = event->position().toPoint();
    NMMOUSE click;
    click.hdr = {QtBackend::HandleOf(this), static_cast<UINT_PTR>(m_id), NM_CLICK};
    click.pt = {at.x(), at.y()};
    m_dialog.Dispatch(WM_NOTIFY, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(&click));
    event->accept();
}

void QtOwnerDrawWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second click is a click of its own, as it is on the Win32 backend.
    mousePressEvent(event);
}

void QtOwnerDrawWidget::keyPressEvent(QKeyEvent* event)
{
    const UINT key = m_reportsKeys ? ReportedKey(*event) : 0;
    // Zero stands both for a control that reports no keys and for a key not in the list; either
    // way the dialog can still get it through the base handler.
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    NMKEY pressed;
    pressed.hdr = {QtBackend::HandleOf(this), static_cast<UINT_PTR>(m_id), NM_KEYDOWN};
    pressed.nVKey = key;
    m_dialog.Dispatch(WM_NOTIFY, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(&pressed));
    event->accept();
}

void QtOwnerDrawWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // paintEvent reads hasFocus() for ODS_FOCUS, so a focus change needs a new paint to show.
    update();
}

void QtOwnerDrawWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

QtOwnerDrawControl::QtOwnerDrawControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtControl(new QtOwnerDrawWidget(site.dialog, item.id, item.style)), m_text(item.text)
{
    Widget()->setGeometry(site.Area(item));
}

bool QtOwnerDrawControl::SetText(std::string_view bytes)
{
    // Nothing is repainted, since the paint message does not carry this text.
    m_text = bytes;
    return true;
}
