#include "framework/qt/QtComboBoxControl.h"
#include "framework/TextMessages.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtBackend.h"
#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Drop-down lists open below themselves, as tall as their template says,
// whatever the style would do otherwise (some styles lay the whole list over
// the control, as tall as the screen allows). Otherwise they look as the
// application's style has them.
class DropDownListStyle : public QProxyStyle {
public:
    explicit DropDownListStyle(QStyle* applicationStyle)
        : QProxyStyle(applicationStyle->name()), m_applicationStyle(applicationStyle)
    {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // The proxy of the application's style. When that style changes, lists
    // that first drop down after it get a new proxy; the old one stays with
    // the lists that dropped down before.
    static DropDownListStyle* Get()
    {
        static QPointer<DropDownListStyle> style;
        QStyle* current = QApplication::style();
        if (style == nullptr || style->m_applicationStyle != current) {
            style = new DropDownListStyle(current);
            style->setParent(qApp);
        }
        return style;
    }

private:
    QPointer<QStyle> m_applicationStyle;
};

// A drop-down list whose template height, as on Windows, includes the
// dropped-down part: the list shows as many rows as fit in it. While it has
// the focus its chord is drawn selected, as a Windows list shows the focus;
// the styles' own signs range from a faint outline to nothing at all.
//
// Its dropped-down part (Qt makes it on first use: a window, a view and its
// scroll bars) waits for the list's first drop-down, since most lists never
// drop down and making seven of them weighs on every start-up. The style
// that places it below the list is only read then, so it waits as well.
class DialogComboBox : public QComboBox {
public:
    DialogComboBox(QWidget* parent, int droppedHeight, Qt::ScrollBarPolicy scrollBars)
        : QComboBox(parent), m_droppedHeight(droppedHeight), m_scrollBars(scrollBars)
    {}

    // The dropped-down part, made ready to drop down.
    QAbstractItemView* DropDownView()
    {
        if (!m_dropDownReady) {
            m_dropDownReady = true;
            setStyle(DropDownListStyle::Get());
            view()->setVerticalScrollBarPolicy(m_scrollBars);
        }
        return view();
    }

    bool IsDroppedDown() const { return m_dropDownReady && view()->isVisible(); }

    void showPopup() override
    {
        const int row = DropDownView()->sizeHintForRow(0);
        if (row > 0) {
            setMaxVisibleItems(std::max(1, (m_droppedHeight - height()) / row));
        }
        QComboBox::showPopup();
    }

protected:
    // A press drops the list down, and Qt makes the dropped-down part before
    // it calls showPopup.
    void mousePressEvent(QMouseEvent* event) override
    {
        DropDownView();
        QComboBox::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const bool focused = option.state & QStyle::State_HasFocus;
        // The styles' own focus marks would lie half under the highlight.
        option.state &= ~QStyle::State_HasFocus;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (focused) {
            ShowSelected(painter, option);
        }
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

private:
    // Fills the text field with the selection colour, framed by the style's
    // focus rectangle, and has the label drawn on it in the selected text's
    // colour, whichever role the style reads it from.
    void ShowSelected(QStylePainter& painter, QStyleOptionComboBox& option) const
    {
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        painter.fillRect(field, option.palette.brush(QPalette::Highlight));
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = field;
        focus.state |= QStyle::State_HasFocus | QStyle::State_FocusAtBorder;
        focus.backgroundColor = option.palette.color(QPalette::Highlight);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        const QBrush text = option.palette.brush(QPalette::HighlightedText);
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
            option.palette.setBrush(role, text);
        }
        painter.setPen(text.color());
    }

    int m_droppedHeight;
    Qt::ScrollBarPolicy m_scrollBars;
    bool m_dropDownReady = false;
};

}  // namespace

QAbstractItemView* DropDownView(QComboBox& combo)
{
    auto* ours = dynamic_cast<DialogComboBox*>(&combo);
    return ours != nullptr ? ours->DropDownView() : combo.view();
}

QAbstractItemView* ExistingDropDownView(const QComboBox& combo)
{
    return combo.findChild<QAbstractItemView*>();
}

QtComboBoxControl::QtComboBoxControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtControl(new DialogComboBox(&site.dialog, site.Area(item).height(),
                                   item.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff)),
      m_combo(static_cast<QComboBox*>(Widget()))
{
    const QRect area = site.Area(item);
    m_combo->setEditable(false);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_combo->setContextMenuPolicy(Qt::PreventContextMenu);
    m_combo->setGeometry(area.x(), area.y(), area.width(), m_combo->sizeHint().height());
    QtDialogWindow* dialog = &site.dialog;
    const int id = item.id;
    QObject::connect(m_combo, &QComboBox::activated, dialog,
                     [dialog, id, combo = m_combo](int) { dialog->SendCommand(id, CBN_SELCHANGE, combo); });
}

LRESULT QtComboBoxControl::Answer(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case CB_ADDSTRING: {
        const int added = m_combo->count();
        const char* text = TextParameter(lParam);
        m_combo->addItem(DisplayText(text), QByteArray(text));
        return added;
    }
    case CB_GETCOUNT:
        return m_combo->count();
    case CB_GETCURSEL:
        return m_combo->currentIndex();
    case CB_SETCURSEL:
        return SetSelection(index);
    case CB_GETLBTEXTLEN:
        return HasItem(index) ? static_cast<LRESULT>(ItemBytes(index).size()) : CB_ERR;
    case CB_GETLBTEXT:
        return CopyItem(index, lParam);
    case CB_SHOWDROPDOWN:
        if (wParam != 0) {
            m_combo->showPopup();
        } else {
            m_combo->hidePopup();
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return static_cast<DialogComboBox*>(m_combo)->IsDroppedDown() ? TRUE : FALSE;
    default:
        return QtControl::Answer(message, wParam, lParam);
    }
}

std::string QtComboBoxControl::TextBytes() const
{
    const int selected = m_combo->currentIndex();
    return selected >= 0 ? ItemBytes(selected) : std::string();
}

bool QtComboBoxControl::SetText(std::string_view)
{
    // A drop-down list shows its selected item and nothing else.
    return false;
}

std::string QtComboBoxControl::ItemBytes(int index) const
{
    const QByteArray bytes = m_combo->itemData(index).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool QtComboBoxControl::HasItem(int index) const
{
    return index >= 0 && index < m_combo->count();
}

LRESULT QtComboBoxControl::SetSelection(int index)
{
    // Selecting from code reports no change: only a user's pick does.
    if (!HasItem(index)) {
        m_combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    m_combo->setCurrentIndex(index);
    return index;
}

LRESULT QtComboBoxControl::CopyItem(int index, LPARAM buffer) const
{
    if (!HasItem(index)) {
        return CB_ERR;
    }
    // CB_GETLBTEXT trusts the buffer to hold the whole item, as its length said.
    const std::string bytes = ItemBytes(index);
    char* out = reinterpret_cast<char*>(buffer);
    if (out != nullptr) {
        std::memcpy(out, bytes.c_str(), bytes.size() + 1);
    }
    return static_cast<LRESULT>(bytes.size());
}
