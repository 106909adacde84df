#include "framework/qt/QtIconFile.h"

#include <cstddef>
#include <optional>

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t U16At(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32At(Bytes bytes, std::size_t at)
{
    return U16At(bytes, at) | U16At(bytes, at + 2) << 16;
}

constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 16;
constexpr std::size_t kBitmapHeader = 40;

// Bytes in one bitmap row of `width` pixels of `bits` each, padded to four bytes.
std::size_t RowBytes(std::uint32_t width, std::uint32_t bits)
{
    return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

// The palette index of pixel `x` in a row of `bits`-bit pixels, leftmost in
// the high bits of each byte.
unsigned IndexAt(const std::uint8_t* row, std::uint32_t x, std::uint32_t bits)
{
    const std::uint32_t bit = x * bits;
    const unsigned shift = 8 - bits - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// One image: a bitmap header, its palette, the colour rows and the 1-bit
// mask rows, both bottom-up. Nothing when it is not one this reader reads.
std::optional<QImage> ReadImage(Bytes image, std::uint32_t listedWidth, std::uint32_t listedHeight)
{
    if (image.size() < kBitmapHeader || U32At(image, 0) != kBitmapHeader) {
        return std::nullopt;
    }
    const std::uint32_t width = U32At(image, 4);
    const std::uint32_t height = U32At(image, 8) / 2;  // colour and mask
    const std::uint32_t bits = U16At(image, 14);
    const std::uint32_t compression = U32At(image, 16);
    // Readers differ on which size counts when the directory and the bitmap disagree.
    if (width != listedWidth || height != listedHeight || U32At(image, 8) != 2 * height ||
        U16At(image, 12) != 1 || (bits != 1 && bits != 4 && bits != 8) || compression != 0) {
        return std::nullopt;
    }
    // A full palette only, so that every index names a colour.
    const std::uint32_t colours = 1u << bits;
    if (const std::uint32_t used = U32At(image, 32); used != 0 && used != colours) {
        return std::nullopt;
    }
    const std::size_t palette = kBitmapHeader;
    const std::size_t colourRows = palette + 4 * static_cast<std::size_t>(colours);
    const std::size_t colourRow = RowBytes(width, bits);
    const std::size_t maskRows = colourRows + colourRow * height;
    const std::size_t maskRow = RowBytes(width, 1);
    if (image.size() < maskRows + maskRow * height) {
        return std::nullopt;
    }

    QImage out(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint32_t stored = height - 1 - y;
        const std::uint8_t* colour = image.data() + colourRows + colourRow * stored;
        const std::uint8_t* mask = image.data() + maskRows + maskRow * stored;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned index = IndexAt(colour, x, bits);
            if (IndexAt(mask, x, 1) != 0) {
                line[x] = 0;
                continue;
            }
            const std::uint8_t* bgr = image.data() + palette + 4 * index;
            line[x] = qRgb(bgr[2], bgr[1], bgr[0]);
        }
    }
    return out;
}

}  // namespace

std::vector<QImage> ReadPalettedIconImages(std::span<const std::uint8_t> icoFile)
{
    if (icoFile.size() < kDirectoryHeader || U16At(icoFile, 0) != 0 || U16At(icoFile, 2) != 1) {
        return {};
    }
    const std::uint32_t count = U16At(icoFile, 4);
    if (count == 0 || icoFile.size() < kDirectoryHeader + kDirectoryEntry * count) {
        return {};
    }
    std::vector<QImage> images;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = kDirectoryHeader + kDirectoryEntry * i;
        // A width or height of 0 in the directory is 256.
        const std::uint32_t width = icoFile[entry] != 0 ? icoFile[entry] : 256;
        const std::uint32_t height = icoFile[entry + 1] != 0 ? icoFile[entry + 1] : 256;
        const std::uint32_t size = U32At(icoFile, entry + 8);
        const std::uint32_t offset = U32At(icoFile, entry + 12);
        if (offset > icoFile.size() || size > icoFile.size() - offset) {
            return {};
        }
        std::optional<QImage> image = ReadImage(icoFile.subspan(offset, size), width, height);
        if (!image) {
            return {};
        }
        images.push_back(*std::move(image));
    }
    return images;
}
