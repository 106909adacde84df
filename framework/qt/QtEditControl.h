#pragma once

// An edit box of one line. Without a border it reads as text on the dialog's
// ground; read-only, it still takes the focus so that its text can be
// selected and copied. A box one can type in reports each change of its
// text with EN_CHANGE.

#include "framework/qt/QtControl.h"

class QLineEdit;

class QtEditControl : public QtTextControl {
public:
    QtEditControl(const QtControlSite& site, const DialogItemTemplate& item);

    // EM_SETSEL.
    LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QString ShownText() const override;
    void ShowText(const QString& text) override;

private:
    void Align(std::uint32_t style);
    void ShowGround();
    void LeaveFrameless();
    void TipLongTexts();
    void Select(int start, int end);

    QLineEdit* m_edit;
};
