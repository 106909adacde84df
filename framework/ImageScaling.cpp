/*
 * Scales a picture to fit a given area and paints what is left over in the corner colour. The
 * fitting step picks one scale for both axes, then either takes the picture as it is or has it
 * resampled, and copies the result in row by row. Resampling maps sample points of each target
 * pixel back into the source, blends the four neighbours there and averages the samples.
 */
#include "framework/ImageScaling.h"

#include <algorithm>
#include <cmath>

namespace afx {

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}

// The colour between four neighbours, weighted by the distances `fx`, `fy`
// (0 to 1) from the top-left one.
std::uint32_t Blend(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                    std::uint32_t bottomRight, double fx, double fy)
{
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16}) {
        const double top = Channel(topLeft, shift) * (1 - fx) + Channel(topRight, shift) * fx;
        const double bottom = Channel(bottomLeft, shift) * (1 - fx) + Channel(bottomRight, shift) * fx;
        // Blends along both rows first, then between them, and rounds once at the end.
        const auto value = static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy));
        result |= std::min(value, 255u) << shift;
    }
    return result;
}

// The picture at `scale`, `width` × `height` pixels: each pixel the average
// of what it covers where the picture shrinks, the blend of its nearest
// four where it grows.
PixelImage Resampled(const PixelImage& image, double scale, int width, int height)
{
    PixelImage result{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // Samples per axis: at scale 0.4, 1 / 0.4 = 2.5 rounds up to 3, so 9 samples make a pixel.
    // When growing, one sample at the pixel's centre is enough.
    const int reach = scale < 1 ? static_cast<int>(std::ceil(1 / scale)) : 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t sum[3] = {};
            std::uint32_t count = 0;
            // Samples spread over the pixel's own area in the picture.
            for (int sy = 0; sy < reach; ++sy) {
                for (int sx = 0; sx < reach; ++sx) {
                    // Pixel centres lie at half units, hence the final - 0.5 to get back to an
                    // index. At scale 0.5 with reach 2, x = 0 samples source columns 0 and 1.
                    const double px = (x + (sx + 0.5) / reach) / scale - 0.5;
                    const double py = (y + (sy + 0.5) / reach) / scale - 0.5;
                    // Near the edges a sample can fall outside: at scale 2, x = 0 gives -0.25.
                    // Clamping keeps the indices below inside the picture.
                    const double cx = std::clamp(px, 0.0, image.width - 1.0);
                    const double cy = std::clamp(py, 0.0, image.height - 1.0);
                    const int x0 = static_cast<int>(cx);
                    const int y0 = static_cast<int>(cy);
                    const int x1 = std::min(x0 + 1, image.width - 1);
                    const int y1 = std::min(y0 + 1, image.height - 1);
                    const std::uint32_t blended = Blend(image.At(x0, y0), image.At(x1, y0), image.At(x0, y1),
                                                        image.At(x1, y1), cx - x0, cy - y0);
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += Channel(blended, 8 * c);
                    }
                    ++count;
                }
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c) {
                // Adding half the count rounds to nearest: a sum of 10 over 4 samples gives 3.
                pixel |= ((sum[c] + count / 2) / count) << (8 * c);
            }
            result.pixels[static_cast<std::size_t>(y) * width + x] = pixel;
        }
    }
    return result;
}

}  // namespace

PixelImage FillWithPicture(const PixelImage& image, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    PixelImage filled{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // Must come before the corner pixel is read and before the divisions by the picture's size.
    if (image.width <= 0 || image.height <= 0 || width == 0 || height == 0) {
        return filled;
    }
    std::fill(filled.pixels.begin(), filled.pixels.end(), image.At(0, 0));
    // The smaller ratio lets both axes fit: 100 × 50 into 300 × 100 gives 2, drawn as 200 × 100
    // with 100 columns of ground at the right.
    const double scale =
        std::min(static_cast<double>(width) / image.width, static_cast<double>(height) / image.height);
    // Within a pixel of its own size on both axes, resampling would only blur it.
    const bool ownSize = std::abs(width - image.width) <= 1 && std::abs(height - image.height) <= 1;
    // The lower bound of 1 keeps a very thin picture visible: 1000 × 1 into 100 × 100 would
    // otherwise round to height 0.
    const PixelImage drawn =
        ownSize ? image
                : Resampled(image, scale,
                            std::clamp(static_cast<int>(std::lround(image.width * scale)), 1, width),
                            std::clamp(static_cast<int>(std::lround(image.height * scale)), 1, height));
    // The division truncates toward zero, so a picture one row too tall starts at 0 and the loop's
    // limit drops its last row.
    const int top = (height - drawn.height) / 2;
    for (int y = std::max(0, -top); y < drawn.height && y + top < height; ++y) {
        for (int x = 0; x < drawn.width && x < width; ++x) {
            filled.pixels[static_cast<std::size_t>(y + top) * width + x] = drawn.At(x, y);
        }
    }
    return filled;
}

}  // namespace afx
