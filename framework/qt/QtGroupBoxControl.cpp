#include "framework/qt/QtGroupBoxControl.h"

#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtText.h"

#include <QtWidgets/QGroupBox>

QtGroupBoxControl::QtGroupBoxControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtTextControl(new QGroupBox(DisplayText(item.text), &site.dialog)),
      m_group(static_cast<QGroupBox*>(Widget()))
{
    m_group->setFocusPolicy(Qt::NoFocus);
    m_group->setGeometry(site.Area(item));
    // Under every control made before it; those made after it are stacked
    // above it anyway.
    m_group->lower();
}

QString QtGroupBoxControl::ShownText() const
{
    return m_group->title();
}

void QtGroupBoxControl::ShowText(const QString& text)
{
    m_group->setTitle(text);
}
