#pragma once

// What labels and pictures share: a plain-text QLabel that never takes the
// focus. A text set on a picture shows in place of its picture.

#include "framework/qt/QtControl.h"

class QLabel;

class QtStaticControl : public QtTextControl {
protected:
    explicit QtStaticControl(QtDialogWindow& dialog);

    QString ShownText() const override;
    void ShowText(const QString& text) override;

    QLabel* Label() const { return m_label; }

private:
    QLabel* m_label;
};
