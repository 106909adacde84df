#include "framework/qt/QtDialogUnits.h"

#include "framework/DialogInit.h"
#include "framework/WindowStyles.h"
#include "framework/qt/QtText.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <vector>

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

// The texts the initial data adds to each drop-down list, as the lists show
// them, by control number. Records past a fault in the data are not added
// when the dialog opens either, so they need no room.
std::map<int, std::vector<QString>> ListItems(std::span<const std::uint8_t> dialogInit)
{
    std::map<int, std::vector<QString>> items;
    ForEachDlgInitRecord(dialogInit, [&items](const DlgInitRecord& record) {
        if (DlgInitWindowMessage(record.message) == CB_ADDSTRING) {
            items[record.control].push_back(DisplayText(record.text));
        }
    });
    return items;
}

// A list that lends its style option, as it hands it to its style.
class MeasuredList : public QComboBox {
public:
    using QComboBox::initStyleOption;
};

// Advance bounds of texts in one font, without shaping them: each text's
// characters' own advances (each asked of the font once), an allowance for
// kerning between each two of them far beyond what fonts kern, and half a
// pixel of rounding. Text other than plain Latin may shape to anything and
// has no such bound.
class AdvanceBounds {
public:
    explicit AdvanceBounds(const QFont& font)
        : m_metrics(font), m_kerningAllowance(m_metrics.height() / 4), m_advances(kPlainLatinEnd, -1)
    {}

    // At least the advance `text` rounds to once shaped.
    double Of(const QString& text)
    {
        double advance = 0.5;
        for (const QChar c : text) {
            if (!IsPlainLatin(c)) {
                return std::numeric_limits<double>::infinity();
            }
            advance += AdvanceOf(c);
        }
        return advance + m_kerningAllowance * static_cast<double>(std::max<qsizetype>(text.size() - 1, 0));
    }

private:
    static constexpr char16_t kPlainLatinEnd = 0x300;  // the combining marks begin here

    // Printable Latin up to the combining marks, each character a glyph of its own.
    static bool IsPlainLatin(QChar c)
    {
        const char16_t code = c.unicode();
        return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code < kPlainLatinEnd);
    }

    double AdvanceOf(QChar c)
    {
        double& advance = m_advances[c.unicode()];
        if (advance < 0) {
            advance = m_metrics.horizontalAdvance(c);
        }
        return advance;
    }

    QFontMetricsF m_metrics;
    double m_kerningAllowance;
    std::vector<double> m_advances;
};

// The advance of the widest of `items`. Shaping is the cost of measuring, so
// items are shaped from the widest bound down, and those whose bound shows
// they cannot be wider than the widest found are not shaped at all.
int WidestAdvance(const std::vector<QString>& items, const QFont& font)
{
    const QFontMetrics metrics(font);
    AdvanceBounds unshaped(font);
    std::vector<std::pair<double, const QString*>> bounds;
    bounds.reserve(items.size());
    for (const QString& item : items) {
        bounds.emplace_back(unshaped.Of(item), &item);
    }
    std::sort(bounds.begin(), bounds.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int widest = 0;
    for (const auto& [bound, item] : bounds) {
        if (bound <= widest) {
            break;
        }
        widest = std::max(widest, metrics.horizontalAdvance(*item));
    }
    return widest;
}

// The width a closed list needs to show the widest of `items` whole: the
// text and the style's frame and arrow around it, as `list` asks for them.
int ListWidth(MeasuredList& list, const std::vector<QString>& items)
{
    const QFontMetrics metrics = list.fontMetrics();
    QStyleOptionComboBox option;
    list.initStyleOption(&option);
    const QSize text(WidestAdvance(items, list.font()), metrics.height());
    return list.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &list).width();
}

bool IsLabel(const DialogItemTemplate& item)
{
    return item.kind == ControlKind::Static && (item.style & SS_TYPEMASK) != SS_BITMAP;
}

bool IsCheckBox(const DialogItemTemplate& item)
{
    const std::uint32_t type = item.style & BS_TYPEMASK;
    return item.kind == ControlKind::Button && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX);
}

bool IsPushButton(const DialogItemTemplate& item)
{
    return item.kind == ControlKind::Button && (item.style & BS_TYPEMASK) != BS_GROUPBOX && !IsCheckBox(item);
}

// What a check box needs under the running style: its box, the gap and its
// text in one line, with the text's mnemonic mark not shown.
QSize CheckBoxNeeds(const DialogItemTemplate& item)
{
    const QCheckBox box(DisplayText(item.text));
    return box.sizeHint();
}

}  // namespace

DialogBaseUnits FitUnitsToTemplate(const DialogTemplate& tmpl, std::span<const std::uint8_t> dialogInit,
                                   DialogBaseUnits fontUnits)
{
    const StyleNeeds needs = StyleNeeds::Measure();
    const std::map<int, std::vector<QString>> listItems = ListItems(dialogInit);
    // One list measures them all: every list is made alike and asks its style alike.
    MeasuredList measuredList;
    DialogBaseUnits units = fontUnits;
    const auto fit = [&units](int widthPixels, int cx, int heightPixels, int cy) {
        units.x = std::max(units.x, UnitsFor(widthPixels, cx, 4));
        units.y = std::max(units.y, UnitsFor(heightPixels, cy, 8));
    };
    for (const DialogItemTemplate& item : tmpl.items) {
        if (item.kind == ControlKind::ComboBox) {
            const auto items = listItems.find(item.id);
            const int width = items != listItems.end() ? ListWidth(measuredList, items->second) : 0;
            fit(width, item.cx, needs.listHeight, kClosedListHeight);
        } else if (item.kind == ControlKind::Edit && (item.style & WS_BORDER)) {
            // A bordered box shows a tab of six symbols whole.
            fit(needs.widestTab + needs.boxMargins, item.cx, needs.boxHeight, item.cy);
        } else if (IsCheckBox(item)) {
            const QSize box = CheckBoxNeeds(item);
            fit(box.width(), item.cx, box.height(), item.cy);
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
