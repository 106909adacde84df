#include "framework/qt/QtEditControl.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtText.h"

#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cstdint>

QtEditControl::QtEditControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtTextControl(new QLineEdit(&site.dialog)), m_edit(static_cast<QLineEdit*>(Widget()))
{
    m_edit->setReadOnly(item.style & ES_READONLY);
    m_edit->setFrame(item.style & WS_BORDER);
    Align(item.style);
    if (m_edit->isReadOnly()) {
        ShowGround();
    }
    if (!(item.style & WS_BORDER)) {
        LeaveFrameless();
    }
    TipLongTexts();
    ShowText(DisplayText(item.text));
    m_edit->setGeometry(site.Area(item));
    // Without a tab stop the box can still be clicked into, to select and copy.
    m_edit->setFocusPolicy(item.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    if (!m_edit->isReadOnly()) {
        // Every change of the text, typed or set, as USER32's edit box reports it.
        QtDialogWindow* dialog = &site.dialog;
        const int id = item.id;
        QObject::connect(m_edit, &QLineEdit::textChanged, dialog,
                         [dialog, id, edit = m_edit] { dialog->SendCommand(id, EN_CHANGE, edit); });
    }
}

LRESULT QtEditControl::Answer(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == EM_SETSEL) {
        Select(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    }
    return QtTextControl::Answer(message, wParam, lParam);
}

QString QtEditControl::ShownText() const
{
    return m_edit->text();
}

void QtEditControl::ShowText(const QString& text)
{
    m_edit->setText(text);
    // Show the beginning, as a freshly set box does.
    m_edit->setCursorPosition(0);
}

void QtEditControl::Align(std::uint32_t style)
{
    if ((style & 0x3) == ES_CENTER) {
        m_edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    } else if ((style & 0x3) == ES_RIGHT) {
        m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        m_edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void QtEditControl::ShowGround()
{
    // Read-only boxes show the dialog's ground, as they do on Windows, so
    // that nobody mistakes them for fields to type in.
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    m_edit->setPalette(palette);
}

void QtEditControl::LeaveFrameless()
{
    // Without a frame the text sits at the top, level with the label beside it.
    m_edit->setAlignment((m_edit->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    m_edit->setTextMargins(0, 0, 0, 0);
    // A see-through ground from the palette rather than a style sheet: the
    // first style sheet of a run parses CSS and loads Qt's style-sheet style,
    // which the window's first paint would wait for.
    QPalette palette = m_edit->palette();
    palette.setBrush(QPalette::Base, Qt::transparent);
    m_edit->setPalette(palette);
}

void QtEditControl::TipLongTexts()
{
    // A text too long for its box can still be read whole.
    QLineEdit* edit = m_edit;
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const int room = edit->contentsRect().width() - 4;
        edit->setToolTip(edit->fontMetrics().horizontalAdvance(text) > room ? text : QString());
    });
}

void QtEditControl::Select(int start, int end)
{
    // A negative start removes the selection; a negative end selects to the end.
    if (start < 0) {
        m_edit->deselect();
        return;
    }
    const int last = end < 0 ? static_cast<int>(m_edit->text().size()) : end;
    m_edit->setSelection(start, std::max(0, last - start));
}
