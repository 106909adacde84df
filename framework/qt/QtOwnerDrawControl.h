#pragma once

// An owner-drawn static (SS_OWNERDRAW): a plain widget that the dialog paints.
// Each paint event sends the dialog WM_DRAWITEM with a device context on the
// widget and the widget's own rectangle. A screen reader meets it as a
// graphic named by the template.
//
// It can also be played on, as a custom control on Windows is: with
// SS_NOTIFY it sends the dialog WM_NOTIFY NM_CLICK for each left click, with
// the point in its own pixels; with WS_TABSTOP it is a tab stop, takes the
// focus on a click too, is drawn with ODS_FOCUS while it has it, and sends
// NM_KEYDOWN for the arrow keys, Space, Home and End.

#include "framework/qt/QtControl.h"

#include <QtWidgets/QWidget>

#include <cstdint>

class QtOwnerDrawWidget : public QWidget {
public:
    QtOwnerDrawWidget(QtDialogWindow& dialog, int id, std::uint32_t style);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QtDialogWindow& m_dialog;
    int m_id;
    bool m_reportsClicks;
    bool m_reportsKeys;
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
