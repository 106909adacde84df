#include "framework/qt/QtKeyboardReturn.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

QtKeyboardReturn::QtKeyboardReturn(QWidget& shown, QWidget& previous)
    : QObject(&shown), m_shown(&shown), m_previous(&previous)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* now) { FocusWindowChanged(now); });
    connect(&previous, &QObject::destroyed, this, [this] { End(); });
    qApp->installEventFilter(this);
}

void QtKeyboardReturn::FocusWindowChanged(QWindow* now)
{
    if (m_shown == nullptr || m_previous == nullptr) {
        End();
        return;
    }
    // The first change after the show tells: the shown window taking the
    // keyboard then is the compositor's doing; any other ends the watch.
    if (!m_returning && now != nullptr && now == m_shown->windowHandle()) {
        m_returning = true;
        return;
    }
    End();
}

bool QtKeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (m_ended || m_shown == nullptr || m_previous == nullptr) {
        End();
        return false;
    }
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* window = widget != nullptr ? widget->window() : nullptr;
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The user's own choice of window, whichever it is.
        End();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (m_passing) {
            return false;  // a key this passes on
        }
        if (window == m_previous) {
            // A key pressed there: the keyboard is back where it was. A
            // release is the end of the key that opened the window.
            if (type == QEvent::KeyPress) {
                End();
            }
            return false;
        }
        if (m_returning && window == m_shown) {
            QWidget* focus = m_previous->focusWidget();
            const std::unique_ptr<QKeyEvent> copy(static_cast<QKeyEvent*>(event)->clone());
            m_passing = true;
            QApplication::sendEvent(focus != nullptr ? focus : m_previous.data(), copy.get());
            m_passing = false;
            return true;
        }
        return false;
    case QEvent::Hide:
        if (widget == m_shown || widget == m_previous) {
            End();
        }
        return false;
    default:
        return false;
    }
}

void QtKeyboardReturn::End()
{
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_returning = false;
    qApp->removeEventFilter(this);
    disconnect(qGuiApp, nullptr, this, nullptr);
    deleteLater();
}
