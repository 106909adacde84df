#pragma once

// GDI+'s flat functions that the painting code draws with, taken from
// gdiplus.dll the first time a shape is drawn rather than imported: the
// library and its start-up cost a program that draws no shape nothing.
// Include after Win32Headers.h.

// GDI+ needs the COM basics that WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>

#include <gdiplus.h>

struct GdiplusFunctions {
    decltype(&Gdiplus::DllExports::GdipCreateFromHDC) CreateFromHDC;
    decltype(&Gdiplus::DllExports::GdipDeleteGraphics) DeleteGraphics;
    decltype(&Gdiplus::DllExports::GdipSetSmoothingMode) SetSmoothingMode;
    decltype(&Gdiplus::DllExports::GdipTranslateWorldTransform) TranslateWorldTransform;
    decltype(&Gdiplus::DllExports::GdipCreatePen1) CreatePen1;
    decltype(&Gdiplus::DllExports::GdipSetPenLineJoin) SetPenLineJoin;
    decltype(&Gdiplus::DllExports::GdipDeletePen) DeletePen;
    decltype(&Gdiplus::DllExports::GdipCreateSolidFill) CreateSolidFill;
    decltype(&Gdiplus::DllExports::GdipDeleteBrush) DeleteBrush;
    decltype(&Gdiplus::DllExports::GdipCreatePath) CreatePath;
    decltype(&Gdiplus::DllExports::GdipDeletePath) DeletePath;
    decltype(&Gdiplus::DllExports::GdipAddPathRectangle) AddPathRectangle;
    decltype(&Gdiplus::DllExports::GdipAddPathArc) AddPathArc;
    decltype(&Gdiplus::DllExports::GdipAddPathEllipse) AddPathEllipse;
    decltype(&Gdiplus::DllExports::GdipClosePathFigure) ClosePathFigure;
    decltype(&Gdiplus::DllExports::GdipDrawLine) DrawLine;
    decltype(&Gdiplus::DllExports::GdipFillEllipse) FillEllipse;
    decltype(&Gdiplus::DllExports::GdipDrawPath) DrawPath;
    decltype(&Gdiplus::DllExports::GdipFillPath) FillPath;
};

// GDI+, loaded from the system folder and started on the first call; null
// when it cannot be (or is withheld), and shapes are drawn with plain GDI.
const GdiplusFunctions* StartedGdiplus();

// Starts GDI+ on a thread of its own (once a process), so that loading the
// library and its dependencies overlaps with other work, such as making the
// controls of a window that will draw shapes; StartedGdiplus() waits for it.
void StartGdiplusAhead();

// For the tests of the plain GDI drawing: while `withheld`, StartedGdiplus()
// answers null as though the library were missing.
void WithholdGdiplus(bool withheld);
