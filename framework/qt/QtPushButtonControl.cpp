#include "framework/qt/QtPushButtonControl.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtText.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionButton>

namespace {

// A flat button that keeps a thin frame, thicker while it is the default,
// and the highlight's colour while it has the focus; Qt's own flat buttons
// lose their frame altogether. Painted here rather than by a style sheet:
// the first style sheet of a run parses CSS and loads Qt's style-sheet
// style, which the window's first paint would wait for.
class FramedFlatButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        // The active colours whatever the button's state, as a style sheet
        // names them.
        const QPalette& colours = palette();
        const auto colour = [&colours](QPalette::ColorRole role) {
            return colours.color(QPalette::Active, role);
        };
        const int frame = isDefault() ? 2 : 1;
        QPainter painter(this);
        painter.fillRect(rect(), colour(isDown() ? QPalette::Mid : QPalette::Button));
        // One shape for the frame, smoothed, so that at a fractional scale its
        // edges fall where a style sheet's border would.
        QPainterPath frameShape;
        frameShape.setFillRule(Qt::OddEvenFill);
        frameShape.addRect(QRectF(rect()));
        frameShape.addRect(QRectF(rect().adjusted(frame, frame, -frame, -frame)));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(frameShape, colour(hasFocus()    ? QPalette::Highlight
                                            : isDefault() ? QPalette::Shadow
                                                          : QPalette::Dark));
        painter.setRenderHint(QPainter::Antialiasing, false);
        option.rect = rect().adjusted(frame + 4, frame, -frame - 4, -frame);
        option.palette.setColor(QPalette::ButtonText,
                                colour(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
        // The text stays put while the button is down, as under a style sheet.
        QStyleOptionButton label = option;
        label.state &= ~(QStyle::State_Sunken | QStyle::State_On);
        style()->drawControl(QStyle::CE_PushButtonLabel, &label, &painter, this);
        if (option.state & QStyle::State_HasFocus) {
            // The style's own focus mark, over the text's room.
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
};

QPushButton* MakeButton(const QtControlSite& site, const DialogItemTemplate& item)
{
    if (item.style & BS_FLAT) {
        return new FramedFlatButton(DisplayText(item.text), &site.dialog);
    }
    return new QPushButton(DisplayText(item.text), &site.dialog);
}

}  // namespace

QtPushButtonControl::QtPushButtonControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtTextControl(MakeButton(site, item)), m_button(static_cast<QPushButton*>(Widget()))
{
    m_button->setAutoDefault(false);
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
