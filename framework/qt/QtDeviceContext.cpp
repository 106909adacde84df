/*
 * Registers a painter's context with the backend on construction and withdraws it on destruction;
 * the handle is made from the context's address.
 */
#include "framework/qt/QtDeviceContext.h"

#include "framework/qt/QtBackend.h"

#include <QtWidgets/QWidget>

QtPaintScope::QtPaintScope(QtBackend& backend, QWidget& widget)
    : m_backend(backend), m_painter(&widget), m_context{m_painter, widget}
{
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_backend.RegisterContext(&m_context);
}

QtPaintScope::~QtPaintScope()
{
    // Members are destroyed after this body, so the painter outlives its registration.
    m_backend.UnregisterContext(&m_context);
}

HDC QtPaintScope::Handle() const
{
    return QtBackend::HandleOf(&m_context);
}
