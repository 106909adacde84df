#pragma once

// One control of a dialog on Qt widgets. Each kind of control (a drop-down
// list, an edit box, a push button, ...) is a class of its own that makes its
// widget from the template and answers the messages of its kind; the text
// messages every control knows are answered here.

#include "framework/DialogTemplate.h"
#include "framework/ResourceSource.h"
#include "framework/WinTypes.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <string>
#include <string_view>

class QWidget;
class QtDialogWindow;
struct DialogBaseUnits;

// What a control is made in: its dialog (the widget's parent, and where it
// reports what the user does), the dialog's units and the pictures.
struct QtControlSite {
    QtDialogWindow& dialog;
    const DialogBaseUnits& units;
    const ResourceSource& resources;

    // The place of `item` in the dialog, in pixels.
    QRect Area(const DialogItemTemplate& item) const;
};

class QtControl {
public:
    QtControl(const QtControl&) = delete;
    QtControl& operator=(const QtControl&) = delete;
    virtual ~QtControl() = default;

    QWidget* Widget() const { return m_widget; }

    // The standard handling of `message`: WM_SETTEXT, WM_GETTEXTLENGTH and
    // WM_GETTEXT here, 0 for any other; kinds answer their own messages first.
    virtual LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // `widget` belongs to its dialog and goes with it; a control never
    // deletes it.
    explicit QtControl(QWidget* widget) : m_widget(widget) {}

    // The bytes of the text the control shows.
    virtual std::string TextBytes() const = 0;
    // Shows `bytes` as the control's text; false where its kind keeps its text.
    virtual bool SetText(std::string_view bytes) = 0;

private:
    QWidget* m_widget;
};

// A control whose text is its widget's own: edit boxes, buttons, frames,
// labels. It gives back the bytes it was given while it still shows them,
// else what it shows as UTF-8.
class QtTextControl : public QtControl {
protected:
    using QtControl::QtControl;

    std::string TextBytes() const override;
    bool SetText(std::string_view bytes) override;

    // The text the widget shows, and showing a new one.
    virtual QString ShownText() const = 0;
    virtual void ShowText(const QString& text) = 0;
};
