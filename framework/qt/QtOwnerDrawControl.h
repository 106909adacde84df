#pragma once

// An owner-drawn static (SS_OWNERDRAW): a plain widget that the dialog paints.
// Each paint event sends the dialog WM_DRAWITEM with a device context on the
// widget and the widget's own rectangle. A screen reader meets it as a
// graphic named by the template.

#include "framework/qt/QtControl.h"

#include <QtWidgets/QWidget>

class QtOwnerDrawWidget : public QWidget {
public:
    QtOwnerDrawWidget(QtDialogWindow& dialog, int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QtDialogWindow& m_dialog;
    int m_id;
};

class QtOwnerDrawControl : public QtControl {
public:
    QtOwnerDrawControl(const QtControlSite& site, const DialogItemTemplate& item);

protected:
    // The text is kept (a screen reader's name comes from the template), not shown.
    std::string TextBytes() const override { return m_text; }
    bool SetText(std::string_view bytes) override;

private:
    std::string m_text;
};
