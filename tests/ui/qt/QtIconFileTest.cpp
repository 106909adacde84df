// Our own reader of .ico images against Qt's image plugin for the format: the
// same pixels for the program's icon and for paletted images of every depth
// it reads; nothing for a file it leaves to the plugin.

#include "QtTestSupport.h"

#include "framework/qt/QtIconFile.h"
#include "res/ResourceData.h"

#include <QtCore/QBuffer>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// One image of a test file: its size, bits a pixel and the bitmap's number
// of palette entries; the pixels follow a pattern that uses every colour.
struct ImageShape {
    std::uint32_t size;
    std::uint32_t bits;
    std::uint32_t paletteEntries;
};

std::uint32_t RowBytes(std::uint32_t width, std::uint32_t bits)
{
    return (width * bits + 31) / 32 * 4;
}

Bytes Image(const ImageShape& shape)
{
    const std::uint32_t size = shape.size;
    Bytes out;
    PutU32(out, 40);
    PutU32(out, size);
    PutU32(out, size * 2);
    PutU16(out, 1);
    PutU16(out, shape.bits);
    PutU32(out, 0);
    PutU32(out, (RowBytes(size, shape.bits) + RowBytes(size, 1)) * size);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, shape.paletteEntries);
    PutU32(out, 0);
    const bool paletted = shape.bits <= 8;
    const std::uint32_t colours = !paletted                   ? 0
                                  : shape.paletteEntries != 0 ? shape.paletteEntries
                                                              : 1u << shape.bits;
    for (std::uint32_t i = 0; i < colours; ++i) {
        out.push_back(static_cast<std::uint8_t>(i * 37));   // blue
        out.push_back(static_cast<std::uint8_t>(255 - i));  // green
        out.push_back(static_cast<std::uint8_t>(i * 11));   // red
        out.push_back(static_cast<std::uint8_t>(i));        // reserved, not alpha
    }
    const auto putRows = [&out, size](std::uint32_t bits, auto valueAt) {
        for (std::uint32_t y = 0; y < size; ++y) {
            Bytes row(RowBytes(size, bits), 0);
            for (std::uint32_t x = 0; x < size; ++x) {
                const std::uint32_t bit = x * bits;
                row[bit / 8] |= static_cast<std::uint8_t>(valueAt(x, y) << (8 - bits - bit % 8));
            }
            out.insert(out.end(), row.begin(), row.end());
        }
    };
    if (paletted) {
        const std::uint32_t indices = 1u << shape.bits;
        putRows(shape.bits,
                [indices](std::uint32_t x, std::uint32_t y) { return (x * 7 + y * 3) % indices; });
    } else {
        for (std::uint32_t i = 0; i < RowBytes(size, shape.bits) * size; ++i) {
            out.push_back(static_cast<std::uint8_t>(i * 13));
        }
    }
    putRows(1, [](std::uint32_t x, std::uint32_t y) { return (x + 2 * y) % 5 == 0 ? 1u : 0u; });
    return out;
}

Bytes IcoFile(const std::vector<ImageShape>& shapes)
{
    std::vector<Bytes> images;
    for (const ImageShape& shape : shapes) {
        images.push_back(Image(shape));
    }
    Bytes file;
    PutU16(file, 0);
    PutU16(file, 1);
    PutU16(file, static_cast<std::uint32_t>(images.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<std::uint8_t>(shapes[i].size));
        file.push_back(static_cast<std::uint8_t>(shapes[i].size));
        file.push_back(static_cast<std::uint8_t>(shapes[i].bits < 8 ? 1u << shapes[i].bits : 0));
        file.push_back(0);
        PutU16(file, 1);
        PutU16(file, shapes[i].bits);
        PutU32(file, static_cast<std::uint32_t>(images[i].size()));
        PutU32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    return file;
}

// Every image of `file` as Qt's "ico" plugin reads it.
std::vector<QImage> ThroughPlugin(std::span<const std::uint8_t> file)
{
    QByteArray data(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> images;
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        images.push_back(image);
        if (!reader.jumpToNextImage()) {
            break;
        }
    }
    return images;
}

void ExpectSameImages(const std::vector<QImage>& ours, const std::vector<QImage>& plugin)
{
    ASSERT_EQ(ours.size(), plugin.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].size(), plugin[i].size()) << "image " << i;
        EXPECT_EQ(ours[i].format(), plugin[i].format()) << "image " << i;
        EXPECT_TRUE(ours[i] == plugin[i]) << "image " << i << " has other pixels";
    }
}

}  // namespace

// The program's icon reads as it did through the plugin, both of its sizes.
TEST(QtIconFileTest, ProgramIconAsThePluginReadsIt)
{
    const std::span<const std::uint8_t> file = IconGroup128File();
    const std::vector<QImage> ours = ReadPalettedIconImages(file);
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0].size(), QSize(32, 32));
    EXPECT_EQ(ours[1].size(), QSize(16, 16));
    ExpectSameImages(ours, ThroughPlugin(file));
}

// Paletted images of each depth, with sizes whose rows need padding.
TEST(QtIconFileTest, PalettedImagesAsThePluginReadsThem)
{
    const std::vector<std::vector<ImageShape>> files = {
        {{16, 4, 0}, {32, 4, 16}},
        {{8, 1, 0}, {24, 1, 2}},
        {{16, 8, 0}, {40, 8, 256}},
        {{48, 4, 0}, {16, 1, 0}, {8, 8, 0}},
    };
    for (const std::vector<ImageShape>& shapes : files) {
        const Bytes file = IcoFile(shapes);
        SCOPED_TRACE(testing::Message()
                     << shapes.size() << " images, the first " << shapes[0].bits << " bits");
        const std::vector<QImage> ours = ReadPalettedIconImages(file);
        ASSERT_EQ(ours.size(), shapes.size());
        ExpectSameImages(ours, ThroughPlugin(file));
    }
}

// Files it does not read whole give nothing, so that the plugin reads them.
TEST(QtIconFileTest, LeavesOtherFilesToThePlugin)
{
    const Bytes good = IcoFile({{16, 4, 0}});
    Bytes truncated = good;
    truncated.resize(good.size() - 1);
    Bytes cursor = good;
    cursor[2] = 2;  // a cursor file, not an icon file
    Bytes shortPalette = IcoFile({{16, 4, 6}});
    Bytes sizeMismatch = good;
    sizeMismatch[6] = 32;  // the directory says 32 wide, the bitmap 16
    Bytes compressed = good;
    compressed[22 + 16] = 2;
    const Bytes trueColour = IcoFile({{16, 4, 0}, {16, 24, 0}});
    const std::vector<Bytes> cases = {{},           truncated,  cursor,    shortPalette,
                                      sizeMismatch, compressed, trueColour};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(ReadPalettedIconImages(cases[i]).empty()) << "case " << i;
    }
}

// A true-colour icon still becomes an icon, read by the plugin.
TEST(QtIconFileTest, BackendReadsOtherIconsThroughThePlugin)
{
    QtBackend& backend = Backend();
    const Bytes file = IcoFile({{16, 24, 0}});
    ASSERT_EQ(ThroughPlugin(file).size(), 1u);
    const HICON icon = backend.CreateIconFromFile(file);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(backend.IconOf(icon)->availableSizes().contains(QSize(16, 16)));
}
