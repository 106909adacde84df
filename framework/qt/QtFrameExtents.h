#pragma once

// The frame a window manager will give a window not shown yet, asked of it
// (_NET_REQUEST_FRAME_EXTENTS), so that the first window of a start is
// placed by its frame as the later ones are.

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <optional>

// The frame `window` will have, as its window manager tells it; none where
// the platform is not X11, the window manager does not say, or does not
// answer in time.
std::optional<QMargins> AskFrameExtents(QWidget& window);
