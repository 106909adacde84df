#include "framework/qt/QtOwnerDrawControl.h"

#include "framework/qt/QtBackend.h"
#include "framework/qt/QtDeviceContext.h"
#include "framework/qt/QtDialogWindow.h"

QtOwnerDrawWidget::QtOwnerDrawWidget(QtDialogWindow& dialog, int id)
    : QWidget(&dialog), m_dialog(dialog), m_id(id)
{
    setFocusPolicy(Qt::NoFocus);
}

void QtOwnerDrawWidget::paintEvent(QPaintEvent*)
{
    QtPaintScope scope(m_dialog.Backend(), *this);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(m_id);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = QtBackend::HandleOf(this);
    item.hDC = scope.Handle();
    item.rcItem = {0, 0, width(), height()};
    m_dialog.Dispatch(WM_DRAWITEM, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(&item));
}

QtOwnerDrawControl::QtOwnerDrawControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtControl(new QtOwnerDrawWidget(site.dialog, item.id)), m_text(item.text)
{
    Widget()->setGeometry(site.Area(item));
}

bool QtOwnerDrawControl::SetText(std::string_view bytes)
{
    m_text = bytes;
    return true;
}
