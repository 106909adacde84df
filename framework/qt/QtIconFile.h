#pragma once

// The images of an .ico file, read straight from their pixels. Qt reads .ico
// files through an image-format plugin, and finding that plugin means loading
// every image plugin installed: a cost at every start-up, for one small icon.

#include <QtGui/QImage>

#include <cstdint>
#include <span>
#include <vector>

// Every image of `icoFile`, in the file's order, as premultiplied ARGB with
// the mask's transparent pixels clear. Only images with a palette (1, 4 or 8
// bits a pixel) are read here: a file holding any other kind, or one that is
// malformed, gives no images, and the caller reads it some other way.
std::vector<QImage> ReadPalettedIconImages(std::span<const std::uint8_t> icoFile);
