#pragma once

// Where a top-level window goes when it opens: pure arithmetic on screen
// rectangles (frames, in pixels), shared by the dialogs and both backends.

#include "framework/AfxNamespace.h"
#include "framework/WinTypes.h"

namespace afx {

// Whether `area` is known: a work area a backend could not find is empty.
bool IsKnownArea(const RECT& area);

// `topLeft` moved just enough that a window of `size` lies inside
// `workArea`; one larger than the work area keeps its top-left corner (and
// so its caption) in it. Unchanged when the work area is not known.
POINT KeepInside(POINT topLeft, SIZE size, const RECT& workArea);

// The top-left corner that centres a window whose frame is `window` over
// `over` (its owner's frame, or the work area itself), kept inside
// `workArea`.
POINT CentreOver(const RECT& window, const RECT& over, const RECT& workArea);

}  // namespace afx
