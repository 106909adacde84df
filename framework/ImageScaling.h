#pragma once

// A picture drawn at another size, smoothly: for a picture control whose
// place grows with the font and the screen's pixels per inch.

#include "framework/AfxNamespace.h"

#include <cstdint>
#include <vector>

namespace afx {

// Pixels as 0x00RRGGBB, row by row from the top left.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// `image` filling `width` × `height` pixels: scaled smoothly with its shape
// kept, at the left and in the middle from top to bottom, the rest in the
// colour of its top-left corner (a banner's flat ground). Within a pixel of
// its own size it is not resampled but placed as it is, cut to the size.
// An empty image or size gives an image of that size in black.
PixelImage FillWithPicture(const PixelImage& image, int width, int height);

}  // namespace afx
