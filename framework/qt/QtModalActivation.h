#pragma once

// Makes a dialog modal to its owner the way a modal dialog is on Windows,
// for as long as the object lives: Qt blocks the owner's input, the window
// manager is told the dialog is modal and transient for the owner, and when
// the owner is activated anyway (a click on it, a window manager that hands
// it the focus) the dialog takes the activation back, so the keyboard keeps
// reaching it. A dialog without an owner is left as it is.
//
// Made before the dialog is shown: the window manager reads the modal state
// when the window is mapped.

#include <QtCore/QMetaObject>

class QWidget;

class QtModalActivation {
public:
    QtModalActivation(QWidget& dialog, QWidget* owner);
    ~QtModalActivation();
    QtModalActivation(const QtModalActivation&) = delete;
    QtModalActivation& operator=(const QtModalActivation&) = delete;

private:
    QMetaObject::Connection m_ownerActivated;
};
