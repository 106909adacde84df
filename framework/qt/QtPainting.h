#pragma once

// The framework's drawing calls on a QPainter, in the widget's pixels. Pixel
// (x, y) covers the square from (x, y) to (x + 1, y + 1), as on Windows:
// outlines lie inside the box they are given, a line covers the pixels of
// both its ends, and a line of odd width sits on pixel centres so that
// antialiasing leaves it crisp.

#include "framework/DC.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QPainter;

QColor ToQColor(COLORREF color);

void PaintLine(QPainter& painter, POINT from, POINT to, const PenStyle& pen);
void PaintEllipse(QPainter& painter, const RECT& box, const PenStyle& pen, const BrushStyle& brush);
void PaintRoundRect(QPainter& painter, const RECT& box, POINT corner, const PenStyle& pen,
                    const BrushStyle& brush);
void PaintRect(QPainter& painter, const RECT& box, COLORREF color);

// `base` (the widget's font) at the style's size and weight.
QFont StyledFont(const QFont& base, const FontStyle& style);
// `text` at `at` as TA_* `align` places it, in `color`.
void PaintText(QPainter& painter, POINT at, UINT align, const QString& text, const QFont& font,
               COLORREF color);
SIZE MeasureText(const QString& text, const QFont& font);
