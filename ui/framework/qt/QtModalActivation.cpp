/*
 * Makes a dialog window-modal to its owner and, when the owner's window gains focus, brings the
 * visible dialog back to the front; destroying the object ends only that hand-back.
 */
#include "ui/framework/qt/QtModalActivation.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

QtModalActivation::QtModalActivation(QWidget& dialog, QWidget* owner)
{
    if (owner == nullptr) {
        return;
    }
    // Forces the native window into being, since windowHandle() is null before that.
    dialog.winId();
    if (QWindow* ownerWindow = owner->windowHandle(); ownerWindow != nullptr) {
        dialog.windowHandle()->setTransientParent(ownerWindow);
    }
    dialog.setWindowModality(Qt::WindowModal);
    m_ownerActivated =
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &dialog,
                         [&dialog, owner = QPointer<QWidget>(owner)](QWindow* focus) {
                             // The QPointer goes null if the owner is destroyed first, so a dead
                             // owner is never dereferenced.
                             if (focus == nullptr || owner == nullptr || focus != owner->windowHandle()) {
                                 return;
                             }
                             // Once the window system has finished activating the owner.
                             QTimer::singleShot(0, &dialog, [&dialog] {
                                 // The dialog may have been hidden between the focus change and
                                 // this deferred call.
                                 if (dialog.isVisible()) {
                                     dialog.raise();
                                     dialog.activateWindow();
                                 }
                             });
                         });
}

QtModalActivation::~QtModalActivation()
{
    // Without an owner the connection is still default-constructed, and disconnecting it does
    // nothing.
    QObject::disconnect(m_ownerActivated);
}
