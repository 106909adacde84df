/*
 * Builds a static text from a dialog template item and picks its word wrap from its measured
 * width. The constructor and ShowText both store the text first and then call BreakWhereTooWide,
 * which reads the text, font and width back from the label.
 */
#include "framework/qt/QtLabelControl.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtAccessibility.h"
#include "framework/qt/QtText.h"

#include <QtWidgets/QLabel>

#include <algorithm>

QtLabelControl::QtLabelControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtStaticControl(site.dialog)
{
    QLabel* label = Label();
    const QRect area = site.Area(item);
    const QString text =
        item.style & SS_NOPREFIX ? DisplayText(item.text) : WithoutMnemonics(DisplayText(item.text));
    label->setText(text);
    MarkDecoration(*label);
    label->setGeometry(area);
    // Comes after setText and setGeometry, because the wrap is decided from both.
    BreakWhereTooWide();
    const std::uint32_t align = item.style & SS_TYPEMASK;
    label->setAlignment((align == SS_CENTER  ? Qt::AlignHCenter
                         : align == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft) |
                        Qt::AlignTop);
}

void QtLabelControl::ShowText(const QString& text)
{
    QtStaticControl::ShowText(text);
    BreakWhereTooWide();
}

void QtLabelControl::BreakWhereTooWide()
{
    // Lines break at spaces only where the text does not fit, as on
    // Windows; a short word such as "->" never breaks.
    QLabel* label = Label();
    // Only the widest line between explicit breaks counts: lines of 30 and 90 pixels in a label 80
    // wide turn wrapping on, while at exactly 90 wide it stays off.
    int widest = 0;
    for (const QString& line : label->text().split(u'\n')) {
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    }
    label->setWordWrap(widest > label->width());
}
