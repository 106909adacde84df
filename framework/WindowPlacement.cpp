#include "framework/WindowPlacement.h"

#include <algorithm>

namespace afx {

bool IsKnownArea(const RECT& area)
{
    return area.right > area.left && area.bottom > area.top;
}

POINT KeepInside(POINT topLeft, SIZE size, const RECT& workArea)
{
    if (!IsKnownArea(workArea)) {
        return topLeft;
    }
    // The far edge first, so that the near one wins for a window too large.
    const auto keep = [](int at, int extent, int low, int high) {
        return std::max(low, std::min(at, high - extent));
    };
    return {keep(topLeft.x, size.cx, workArea.left, workArea.right),
            keep(topLeft.y, size.cy, workArea.top, workArea.bottom)};
}

POINT CentreOver(const RECT& window, const RECT& over, const RECT& workArea)
{
    const SIZE size{window.right - window.left, window.bottom - window.top};
    // Halves rounded down, also where the window is the larger: an odd
    // difference always leaves the extra pixel on the same side.
    const auto half = [](int difference) {
        return difference >= 0 ? difference / 2 : -((1 - difference) / 2);
    };
    const POINT centred{over.left + half(over.right - over.left - size.cx),
                        over.top + half(over.bottom - over.top - size.cy)};
    return KeepInside(centred, size, workArea);
}

}  // namespace afx
