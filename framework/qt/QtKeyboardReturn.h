#pragma once

// Under Wayland the compositor, not the program, decides which window has
// the keyboard, and many (weston among them) hand it to every window as the
// window maps: a window shown without activating takes the keys from the
// window the user was typing in. While that lasts, the keys that reach the
// shown window go on to the focus of the window that was active before it.
// It lasts until the user turns to the shown window (a click in it), the
// keyboard goes elsewhere, a key is pressed in the other window, or either window
// goes. Made just before the window is shown; it deletes itself at its end.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;
class QWindow;

class QtKeyboardReturn : public QObject {
public:
    QtKeyboardReturn(QWidget& shown, QWidget& previous);

    // Whether the keys that reach the shown window go on to the other one.
    bool Returning() const { return m_returning; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusWindowChanged(QWindow* now);
    void End();

    QPointer<QWidget> m_shown;
    QPointer<QWidget> m_previous;
    bool m_returning = false;
    bool m_passing = false;
    bool m_ended = false;
};
