#pragma once

// A push button: a click reports BN_CLICKED. Enter presses the dialog's
// default one, which the dialog window chooses (see DefaultButtonId).

#include "framework/qt/QtControl.h"

class QPushButton;

class QtPushButtonControl : public QtTextControl {
public:
    QtPushButtonControl(const QtControlSite& site, const DialogItemTemplate& item);

    // Whether `item` is the template's default push button (BS_DEFPUSHBUTTON).
    static bool IsTemplateDefault(const DialogItemTemplate& item);

protected:
    QString ShownText() const override;
    void ShowText(const QString& text) override;

private:
    QPushButton* m_button;
};
