#include "res/ResourceData.h"
#include "tests/res/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kWidth = 220;
constexpr int kHeight = 80;
constexpr std::size_t kRowBytes = 660;
constexpr std::size_t kPixelsAt = 14 + 40;

struct Rgb {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kGround{3, 57, 166};

// The pixel at (x, y), y counted from the top; the rows are stored bottom-up.
Rgb PixelAt(std::span<const std::uint8_t> file, int x, int y)
{
    const std::size_t at = kPixelsAt + static_cast<std::size_t>(kHeight - 1 - y) * kRowBytes + 3 * x;
    return {ReadU8(file, at + 2), ReadU8(file, at + 1), ReadU8(file, at)};
}

bool IsLetter(const Rgb& pixel)
{
    return pixel.red < 40 && pixel.green < 40 && pixel.blue < 40;
}

// Brighter than the ground in every channel and clearly pale: the glow.
bool IsGlow(const Rgb& pixel)
{
    return pixel.red > 100 && pixel.green > 120 && pixel.blue > kGround.blue;
}

}  // namespace

// A bitmap file with a 40-byte header: 220 x 80, one plane, 24 bits per pixel,
// uncompressed, no palette, rows bottom-up and 660 bytes each.
TEST(BannerFileTest, HeadersDescribeTheBitmap)
{
    const auto file = Banner131File();
    ASSERT_EQ(file.size(), kPixelsAt + kRowBytes * kHeight);
    EXPECT_EQ(ReadU8(file, 0), static_cast<std::uint32_t>('B'));
    EXPECT_EQ(ReadU8(file, 1), static_cast<std::uint32_t>('M'));
    EXPECT_EQ(ReadU32(file, 2), file.size());
    EXPECT_EQ(ReadU32(file, 6), 0u);
    EXPECT_EQ(ReadU32(file, 10), kPixelsAt);

    EXPECT_EQ(ReadU32(file, 14), 40u);
    EXPECT_EQ(ReadI32(file, 18), kWidth);
    EXPECT_EQ(ReadI32(file, 22), kHeight) << "a negative height would mean top-down rows";
    EXPECT_EQ(ReadU16(file, 26), 1u);
    EXPECT_EQ(ReadU16(file, 28), 24u);
    EXPECT_EQ(ReadU32(file, 30), 0u) << "compressed";
    const std::uint32_t imageSize = ReadU32(file, 34);
    EXPECT_TRUE(imageSize == 0 || imageSize == kRowBytes * kHeight) << imageSize;
    EXPECT_EQ(ReadU32(file, 46), 0u) << "palette entries";
}

// The ground is the flat blue at the edges, away from the title.
TEST(BannerFileTest, GroundIsFlatBlueAtTheCorners)
{
    const auto file = Banner131File();
    ASSERT_EQ(file.size(), kPixelsAt + kRowBytes * kHeight);
    for (const auto& [cornerX, cornerY] :
         {std::pair{0, 0}, {kWidth - 3, 0}, {0, kHeight - 3}, {kWidth - 3, kHeight - 3}}) {
        for (int dy = 0; dy < 3; ++dy) {
            for (int dx = 0; dx < 3; ++dx)
                EXPECT_EQ(PixelAt(file, cornerX + dx, cornerY + dy), kGround)
                    << cornerX + dx << "," << cornerY + dy;
        }
    }
}

// Black letters start near the left edge and reach nearly to the right one,
// with pale glow around them; the letters stand in one row, in the middle band.
TEST(BannerFileTest, TitleIsBlackWithPaleGlowAcrossNearlyTheFullWidth)
{
    const auto file = Banner131File();
    ASSERT_EQ(file.size(), kPixelsAt + kRowBytes * kHeight);
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    int letterPixels = 0, glowPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb pixel = PixelAt(file, x, y);
            if (IsLetter(pixel)) {
                ++letterPixels;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            glowPixels += IsGlow(pixel);
        }
    }
    EXPECT_LE(left, kWidth / 20) << "not left-aligned";
    EXPECT_GE(right - left + 1, kWidth * 85 / 100) << "not nearly the full width";
    EXPECT_GE(bottom - top + 1, kHeight / 3) << "letters too small";
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, kHeight - 1);
    EXPECT_GT(letterPixels, kWidth * kHeight / 10) << "letters not heavy";
    EXPECT_GT(glowPixels, letterPixels / 4) << "no glow";
}
