#pragma once

// A check box: a click or Space reports BN_CLICKED; BM_GETCHECK and
// BM_SETCHECK read and set its state, and setting it reports nothing. An
// automatic one (BS_AUTOCHECKBOX) toggles itself when clicked; a plain one
// (BS_CHECKBOX) leaves that to the dialog's handler.

#include "framework/qt/QtControl.h"

class QCheckBox;

class QtCheckBoxControl : public QtTextControl {
public:
    QtCheckBoxControl(const QtControlSite& site, const DialogItemTemplate& item);

    LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QString ShownText() const override;
    void ShowText(const QString& text) override;

private:
    QCheckBox* m_box;
};
