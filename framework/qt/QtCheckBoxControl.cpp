#include "framework/qt/QtCheckBoxControl.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtText.h"

#include <QtWidgets/QCheckBox>

namespace {

// The check box of a dialog: the whole of its place takes clicks, as the
// system's does (Qt's takes them on the box and the text only), and a plain
// one keeps its state when clicked.
class DialogCheckBox : public QCheckBox {
public:
    DialogCheckBox(const QString& text, QWidget* parent, bool toggles)
        : QCheckBox(text, parent), m_toggles(toggles)
    {}

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void nextCheckState() override
    {
        if (m_toggles) {
            QCheckBox::nextCheckState();
        }
    }

private:
    bool m_toggles;
};

}  // namespace

QtCheckBoxControl::QtCheckBoxControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtTextControl(new DialogCheckBox(DisplayText(item.text), &site.dialog,
                                       (item.style & BS_TYPEMASK) == BS_AUTOCHECKBOX)),
      m_box(static_cast<QCheckBox*>(Widget()))
{
    m_box->setFocusPolicy(item.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    m_box->setContextMenuPolicy(Qt::PreventContextMenu);
    m_box->setGeometry(site.Area(item));
    QtDialogWindow* dialog = &site.dialog;
    const int id = item.id;
    // `clicked` comes from the user alone (a click, Space, the mnemonic),
    // never from setChecked.
    QObject::connect(m_box, &QCheckBox::clicked, dialog,
                     [dialog, id] { dialog->SendCommand(id, BN_CLICKED); });
}

LRESULT QtCheckBoxControl::Answer(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
        return static_cast<LRESULT>(m_box->isChecked() ? BST_CHECKED : BST_UNCHECKED);
    case BM_SETCHECK:
        m_box->setChecked(wParam == BST_CHECKED);
        return 0;
    default:
        return QtTextControl::Answer(message, wParam, lParam);
    }
}

QString QtCheckBoxControl::ShownText() const
{
    return m_box->text();
}

void QtCheckBoxControl::ShowText(const QString& text)
{
    m_box->setText(text);
}
