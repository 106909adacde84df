#include "ui/framework/qt/QtDialogUnits.h"

#include "ui/framework/WindowStyles.h"
#include "ui/framework/qt/QtText.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

// The smallest units in which `pixels` fit in `dialogUnits`, given `perBase`
// dialog units to a base unit.
double UnitsFor(int pixels, int dialogUnits, int perBase)
{
    return dialogUnits > 0 ? static_cast<double>(pixels) * perBase / dialogUnits : 0;
}

// The widest line of `text` and its number of lines, in the application's font.
QSize TextExtent(const QString& text)
{
    const QFontMetrics metrics(QApplication::font());
    int widest = 0;
    for (const QString& line : text.split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // The height a label draws the lines in, which may run a pixel past the
    // font's own height.
    const int height =
        metrics.boundingRect(QRect(0, 0, widest, 1 << 16), Qt::AlignLeft | Qt::AlignTop, text).height();
    return {widest, std::max(height, metrics.height())};
}

// The pixels a kind of control needs around its text, and its least height,
// under the running style; measured once on a widget of the kind.
struct StyleNeeds {
    int listHeight = 0;
    int boxHeight = 0;
    int buttonHeight = 0;
    int buttonMargins = 0;
    int boxMargins = 0;
    int widestTab = 0;

    static StyleNeeds Measure()
    {
        StyleNeeds needs;
        QComboBox list;
        list.addItem(QStringLiteral("Am7"));
        needs.listHeight = list.sizeHint().height();
        QLineEdit box;
        needs.boxHeight = box.sizeHint().height();
        // A line edit's own hint is 17 "x" wide plus its frame and margins.
        const QFontMetrics metrics(QApplication::font());
        needs.boxMargins = box.sizeHint().width() - 17 * metrics.horizontalAdvance(u'x') + 4;
        int widestSymbol = metrics.horizontalAdvance(u'x');
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            widestSymbol = std::max(widestSymbol, metrics.horizontalAdvance(QChar(digit)));
        }
        needs.widestTab = 6 * widestSymbol;
        QPushButton button(QStringLiteral("x"));
        needs.buttonHeight = button.sizeHint().height();
        needs.buttonMargins = 2 * QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin) + 8;
        return needs;
    }
};

bool IsLabel(const DialogItemTemplate& item)
{
    return item.kind == ControlKind::Static && (item.style & SS_TYPEMASK) != SS_BITMAP;
}

bool IsPushButton(const DialogItemTemplate& item)
{
    return item.kind == ControlKind::Button && (item.style & BS_TYPEMASK) != BS_GROUPBOX;
}

}  // namespace

DialogBaseUnits FitUnitsToTemplate(const DialogTemplate& tmpl, DialogBaseUnits fontUnits)
{
    const StyleNeeds needs = StyleNeeds::Measure();
    DialogBaseUnits units = fontUnits;
    const auto fit = [&units](int widthPixels, int cx, int heightPixels, int cy) {
        units.x = std::max(units.x, UnitsFor(widthPixels, cx, 4));
        units.y = std::max(units.y, UnitsFor(heightPixels, cy, 8));
    };
    for (const DialogItemTemplate& item : tmpl.items) {
        if (item.kind == ControlKind::ComboBox) {
            fit(0, item.cx, needs.listHeight, kClosedListHeight);
        } else if (item.kind == ControlKind::Edit && (item.style & WS_BORDER)) {
            // A bordered box shows a tab of six symbols whole.
            fit(needs.widestTab + needs.boxMargins, item.cx, needs.boxHeight, item.cy);
        } else if (IsPushButton(item)) {
            const QSize text = TextExtent(WithoutMnemonics(DisplayText(item.text)));
            fit(text.width() + needs.buttonMargins, item.cx, needs.buttonHeight, item.cy);
        } else if (IsLabel(item)) {
            // Labels keep their lines; one that wraps needs only its height.
            const QSize text = TextExtent(WithoutMnemonics(DisplayText(item.text)));
            const bool oneLineEach = !item.text.empty() && text.width() <= fontUnits.ToPixelsX(item.cx);
            fit(oneLineEach ? text.width() : 0, item.cx, text.height(), item.cy);
        }
    }
    return units;
}
