#pragma once

// Static text: left, centred or right, broken into lines only where it does
// not fit, whether the text is the template's or set later. "&" marks a
// mnemonic unless SS_NOPREFIX says it is plain text.

#include "framework/qt/QtStaticControl.h"

class QtLabelControl : public QtStaticControl {
public:
    QtLabelControl(const QtControlSite& site, const DialogItemTemplate& item);

protected:
    void ShowText(const QString& text) override;

private:
    void BreakWhereTooWide();
};
