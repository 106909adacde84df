/*
 * Makes a QLabel as the dialog's child and reads and writes its text for the base class.
 */
#include "framework/qt/QtStaticControl.h"

#include "framework/qt/QtDialogWindow.h"

#include <QtWidgets/QLabel>

QtStaticControl::QtStaticControl(QtDialogWindow& dialog)
    : QtTextControl(new QLabel(&dialog)), m_label(static_cast<QLabel*>(Widget()))
{
    // QLabel's default format would render text that looks like HTML as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFocusPolicy(Qt::NoFocus);
}

QString QtStaticControl::ShownText() const
{
    return m_label->text();
}

void QtStaticControl::ShowText(const QString& text)
{
    m_label->setText(text);
}
