#pragma once

// A group box (BS_GROUPBOX): a titled frame that lies under the controls it
// frames and never takes the focus.

#include "framework/qt/QtControl.h"

class QGroupBox;

class QtGroupBoxControl : public QtTextControl {
public:
    QtGroupBoxControl(const QtControlSite& site, const DialogItemTemplate& item);

protected:
    QString ShownText() const override;
    void ShowText(const QString& text) override;

private:
    QGroupBox* m_group;
};
