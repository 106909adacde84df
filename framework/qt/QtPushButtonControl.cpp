#include "framework/qt/QtPushButtonControl.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtText.h"

#include <QtWidgets/QPushButton>

QtPushButtonControl::QtPushButtonControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtTextControl(new QPushButton(DisplayText(item.text), &site.dialog)),
      m_button(static_cast<QPushButton*>(Widget()))
{
    m_button->setAutoDefault(false);
    if (item.style & BS_FLAT) {
        // A flat button keeps a thin frame, thicker while it is the
        // default; Qt's own flat buttons lose their frame altogether.
        m_button->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid palette(dark); background-color: palette(button);"
                           " color: palette(button-text); padding: 0px 4px; }"
                           "QPushButton:default { border: 2px solid palette(shadow); }"
                           "QPushButton:focus { border-color: palette(highlight); }"
                           "QPushButton:pressed { background-color: palette(mid); }"
                           "QPushButton:disabled { color: palette(mid); }"));
    }
    if (IsTemplateDefault(item)) {
        m_button->setDefault(true);
    }
    m_button->setFocusPolicy(item.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    m_button->setContextMenuPolicy(Qt::PreventContextMenu);
    m_button->setGeometry(site.Area(item));
    QtDialogWindow* dialog = &site.dialog;
    const int id = item.id;
    QObject::connect(m_button, &QPushButton::clicked, dialog,
                     [dialog, id] { dialog->SendCommand(id, BN_CLICKED); });
}

bool QtPushButtonControl::IsTemplateDefault(const DialogItemTemplate& item)
{
    return item.kind == ControlKind::Button && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

QString QtPushButtonControl::ShownText() const
{
    return m_button->text();
}

void QtPushButtonControl::ShowText(const QString& text)
{
    m_button->setText(text);
}
