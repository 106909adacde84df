#pragma once

// What an HDC stands for on Qt: a painter in the middle of a paint event, on
// the widget it paints (whose font text is drawn in). Qt draws only inside a
// paint event, so a handle lives exactly as long as the scope that made it;
// the backend checks that a handle is still live before it draws with it.

#include "framework/WinTypes.h"

#include <QtGui/QPainter>

class QWidget;
class QtBackend;

struct QtDeviceContext {
    QPainter& painter;
    const QWidget& widget;
};

// Paints `widget` for the length of the scope: an antialiased painter, known
// to the backend by its handle.
class QtPaintScope {
public:
    QtPaintScope(QtBackend& backend, QWidget& widget);
    ~QtPaintScope();
    QtPaintScope(const QtPaintScope&) = delete;
    QtPaintScope& operator=(const QtPaintScope&) = delete;

    HDC Handle() const;

private:
    QtBackend& m_backend;
    QPainter m_painter;
    QtDeviceContext m_context;
};
