// A picture drawn to fill a control's place: smoothly scaled with its shape
// kept, the rest in its ground colour, and left as it is at its own size.

#include "framework/ImageScaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t kGround = 0x0339A6;  // RGB (3, 57, 166)
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Ground at the left column, ink elsewhere: its corner is the ground.
PixelImage Banner(int width, int height)
{
    PixelImage image{width, height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, kInk)};
    for (int y = 0; y < height; ++y) {
        image.pixels[static_cast<std::size_t>(y) * width] = kGround;
    }
    return image;
}

bool Between(std::uint32_t pixel, std::uint32_t a, std::uint32_t b)
{
    for (const int shift : {0, 8, 16}) {
        const int v = static_cast<int>((pixel >> shift) & 0xFF);
        const int lo = static_cast<int>(std::min((a >> shift) & 0xFF, (b >> shift) & 0xFF));
        const int hi = static_cast<int>(std::max((a >> shift) & 0xFF, (b >> shift) & 0xFF));
        if (v < lo || v > hi) {
            return false;
        }
    }
    return true;
}

// Where the band's shape differs from the picture's, the picture takes the
// whole of one side and its ground fills the rest: at the right, or above and
// below it.
TEST(ImageScalingTest, KeepsItsShapeAndFillsTheRestWithItsGround)
{
    const PixelImage picture = Banner(4, 2);
    const struct {
        const char* name;
        int width;
        int height;
        int drawnLeft, drawnTop, drawnRight, drawnBottom;  // where the scaled picture lands
    } cases[] = {
        {"twice as large", 8, 4, 0, 0, 8, 4},
        {"wider than its shape", 12, 4, 0, 0, 8, 4},
        {"taller than its shape", 8, 8, 0, 2, 8, 6},
        {"three times, odd room below", 12, 7, 0, 0, 12, 6},
    };
    for (const auto& c : cases) {
        const PixelImage filled = FillWithPicture(picture, c.width, c.height);
        ASSERT_EQ(filled.width, c.width) << c.name;
        ASSERT_EQ(filled.height, c.height) << c.name;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool drawn =
                    x >= c.drawnLeft && x < c.drawnRight && y >= c.drawnTop && y < c.drawnBottom;
                if (!drawn) {
                    EXPECT_EQ(filled.At(x, y), kGround) << c.name << " at " << x << "," << y;
                } else if (x >= c.drawnRight - 2) {
                    // The ink column at the picture's right end stays ink.
                    EXPECT_EQ(filled.At(x, y), kInk) << c.name << " at " << x << "," << y;
                }
            }
        }
    }
}

// Grown, an edge between two colours passes through colours between them
// instead of a step; shrunk, each pixel is the average of what it covers.
TEST(ImageScalingTest, ScalesSmoothly)
{
    PixelImage halves{4, 1, {kInk, kInk, kWhite, kWhite}};
    const PixelImage grown = FillWithPicture(halves, 16, 4);
    int between = 0;
    for (int x = 0; x < 16; ++x) {
        const std::uint32_t pixel = grown.At(x, 1);
        EXPECT_TRUE(Between(pixel, kInk, kWhite)) << x;
        between += pixel != kInk && pixel != kWhite ? 1 : 0;
    }
    EXPECT_GE(between, 2);
    EXPECT_EQ(grown.At(0, 0), kInk);
    EXPECT_EQ(grown.At(15, 3), kWhite);

    PixelImage checker{8, 8, {}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            checker.pixels.push_back((x + y) % 2 == 0 ? kInk : kWhite);
        }
    }
    const PixelImage shrunk = FillWithPicture(checker, 2, 2);
    for (const std::uint32_t pixel : shrunk.pixels) {
        for (const int shift : {0, 8, 16}) {
            EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), 128, 8) << std::hex << pixel;
        }
    }
}

// At its own size, or within a pixel of it, the picture is not resampled.
TEST(ImageScalingTest, LeftAsItIsAtItsOwnSize)
{
    PixelImage picture{5, 3, {}};
    for (std::uint32_t i = 0; i < 15; ++i) {
        picture.pixels.push_back(i * 0x111111u);
    }
    const struct {
        int width;
        int height;
    } sizes[] = {{5, 3}, {4, 3}, {5, 2}, {6, 4}, {4, 2}};
    for (const auto& size : sizes) {
        const PixelImage filled = FillWithPicture(picture, size.width, size.height);
        const int top = (size.height - 3) / 2;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const int sy = y - top;
                const std::uint32_t expected =
                    x < 5 && sy >= 0 && sy < 3 ? picture.At(x, sy) : picture.At(0, 0);
                EXPECT_EQ(filled.At(x, y), expected)
                    << size.width << "x" << size.height << " at " << x << "," << y;
            }
        }
    }
}

TEST(ImageScalingTest, NothingToDrawOrNoRoom)
{
    const PixelImage none = FillWithPicture(PixelImage{}, 3, 2);
    EXPECT_EQ(none.width, 3);
    EXPECT_EQ(none.height, 2);
    EXPECT_EQ(none.pixels, std::vector<std::uint32_t>(6, 0u));
    const PixelImage noRoom = FillWithPicture(Banner(4, 2), 0, 5);
    EXPECT_EQ(noRoom.width, 0);
    EXPECT_TRUE(noRoom.pixels.empty());
}

}  // namespace
