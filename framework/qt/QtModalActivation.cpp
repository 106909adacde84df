/*
 * Ties a dialog to its owner by window modality and a transient parent, then watches the
 * application's focus window until destruction. When the focus lands on the owner, the handler
 * queues the dialog's reactivation for a later turn of the event loop.
 */
#include "framework/qt/QtModalActivation.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace {

// Activates `dialog` again once the window system has finished activating
// its owner; a dialog gone or hidden by then is left alone.
void TakeActivationBack(QWidget& dialog)
{
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (dialog.isVisible()) {
            dialog.raise();
            dialog.activateWindow();
        }
    });
}

}  // namespace

QtModalActivation::QtModalActivation(QWidget& dialog, QWidget* owner)
{
    if (owner == nullptr) {
        return;
    }
    // Asking for the id creates the native window, without which windowHandle() below could be
    // null.
    dialog.winId();
    if (QWindow* ownerWindow = owner->windowHandle(); ownerWindow != nullptr) {
        dialog.windowHandle()->setTransientParent(ownerWindow);
    }
    dialog.setWindowModality(Qt::WindowModal);
    // Turns null if the owner is destroyed first, so the handler never touches a dead owner.
    const QPointer<QWidget> watched(owner);
    m_ownerActivated = QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, &dialog, [&dialog, watched](QWindow* focus) {
            if (focus != nullptr && watched != nullptr && focus == watched->windowHandle()) {
                TakeActivationBack(dialog);
            }
        });
}

QtModalActivation::~QtModalActivation()
{
    QObject::disconnect(m_ownerActivated);
}
