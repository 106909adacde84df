#include "framework/qt/QtPainting.h"

#include <QtCore/QRectF>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>

namespace {

QPen ToQPen(const PenStyle& pen)
{
    if (!pen.visible) {
        return QPen(Qt::NoPen);
    }
    // Square caps: a line covers the pixels of both its ends, and the lines
    // of a grid meet in full corners.
    return QPen(ToQColor(pen.color), std::max(1, pen.width), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

QBrush ToQBrush(const BrushStyle& brush)
{
    return brush.visible ? QBrush(ToQColor(brush.color)) : QBrush(Qt::NoBrush);
}

int PenWidth(const PenStyle& pen)
{
    return pen.visible ? std::max(1, pen.width) : 0;
}

// Where a pen of odd width is drawn on a pixel's middle, of even width on
// its edge: either way its outer edges fall on pixel edges.
double PenOffset(int width)
{
    return width % 2 == 1 ? 0.5 : 0.0;
}

// The path an outline of `width` follows so that the whole of its stroke
// lies inside `box`.
QRectF OutlinePath(const RECT& box, int width)
{
    const double half = width / 2.0;
    return QRectF(box.left + half, box.top + half, std::max(0.0, box.right - box.left - 2 * half),
                  std::max(0.0, box.bottom - box.top - 2 * half));
}

}  // namespace

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

void PaintLine(QPainter& painter, POINT from, POINT to, const PenStyle& pen)
{
    if (!pen.visible) {
        return;
    }
    const double offset = PenOffset(PenWidth(pen));
    painter.setPen(ToQPen(pen));
    painter.drawLine(QPointF(from.x + offset, from.y + offset), QPointF(to.x + offset, to.y + offset));
}

void PaintEllipse(QPainter& painter, const RECT& box, const PenStyle& pen, const BrushStyle& brush)
{
    painter.setPen(ToQPen(pen));
    painter.setBrush(ToQBrush(brush));
    painter.drawEllipse(OutlinePath(box, PenWidth(pen)));
}

void PaintRoundRect(QPainter& painter, const RECT& box, POINT corner, const PenStyle& pen,
                    const BrushStyle& brush)
{
    painter.setPen(ToQPen(pen));
    painter.setBrush(ToQBrush(brush));
    painter.drawRoundedRect(OutlinePath(box, PenWidth(pen)), corner.x / 2.0, corner.y / 2.0);
}

void PaintRect(QPainter& painter, const RECT& box, COLORREF color)
{
    painter.fillRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top), ToQColor(color));
}

QFont StyledFont(const QFont& base, const FontStyle& style)
{
    QFont font = base;
    if (style.pixelHeight > 0) {
        font.setPixelSize(style.pixelHeight);
    }
    // Qt's weights are on the same 1 to 1000 scale as the system's.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(style.weight, 1, 1000)));
    return font;
}

void PaintText(QPainter& painter, POINT at, UINT align, const QString& text, const QFont& font,
               COLORREF color)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    // TA_CENTER holds TA_RIGHT's bit and TA_BASELINE TA_BOTTOM's, so the
    // wider flags are tested first.
    int x = at.x;
    if ((align & TA_CENTER) == TA_CENTER) {
        x -= width / 2;
    } else if ((align & TA_RIGHT) == TA_RIGHT) {
        x -= width;
    }
    int baseline = at.y + metrics.ascent();
    if ((align & TA_BASELINE) == TA_BASELINE) {
        baseline = at.y;
    } else if ((align & TA_BOTTOM) == TA_BOTTOM) {
        baseline = at.y - metrics.descent();
    }
    painter.setFont(font);
    painter.setPen(ToQColor(color));
    painter.drawText(QPointF(x, baseline), text);
}

SIZE MeasureText(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}
