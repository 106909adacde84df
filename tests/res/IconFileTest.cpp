#include "res/ResourceData.h"
#include "tests/res/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct DirectoryEntry {
    int size;
    std::uint32_t bytes;
};

// The icon's directory as the program's icon must have it, in order.
constexpr std::array<DirectoryEntry, 2> kEntries{{{32, 744}, {16, 296}}};

constexpr std::size_t kDirectorySize = 6 + 16 * kEntries.size();

// The image of directory entry `index` as rows from the top: '#' for opaque
// black (colour 0, mask 0), '.' for transparent (colour 0, mask 1), '?' for
// any other combination.
std::vector<std::string> DecodeImage(std::span<const std::uint8_t> file, std::size_t index)
{
    const std::size_t image = ReadU32(file, 6 + 16 * index + 12);
    const int size = kEntries[index].size;
    const std::size_t colourRow = (size * 4 + 31) / 32 * 4;
    const std::size_t maskRow = (size + 31) / 32 * 4;
    const std::size_t colours = image + 40 + 16 * 4;
    const std::size_t mask = colours + colourRow * size;

    std::vector<std::string> rows(size, std::string(size, '?'));
    for (int stored = 0; stored < size; ++stored) {
        std::string& row = rows[size - 1 - stored];
        for (int x = 0; x < size; ++x) {
            const std::uint32_t pair = ReadU8(file, colours + stored * colourRow + x / 2);
            const std::uint32_t colour = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            const bool transparent = (ReadU8(file, mask + stored * maskRow + x / 8) >> (7 - x % 8)) & 1;
            if (colour == 0)
                row[x] = transparent ? '.' : '#';
        }
    }
    return rows;
}

std::vector<std::string> ReadGridFile(int size)
{
    std::ifstream in(std::string(FRETLORE_SOURCE_DIR) + "/res/icons/clef-" + std::to_string(size) + ".txt");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    return rows;
}

int CountOpaque(const std::vector<std::string>& rows)
{
    int count = 0;
    for (const std::string& row : rows)
        count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    return count;
}

class IconImageTest : public testing::TestWithParam<std::size_t> {};

}  // namespace

// The directory: an icon file with the 32 and then the 16 pixel image, 4 bits
// per pixel, the images packed one after the other behind it.
TEST(IconFileTest, DirectoryListsBothImagesInOrder)
{
    const auto file = IconGroup128File();
    ASSERT_GE(file.size(), kDirectorySize);
    EXPECT_EQ(ReadU16(file, 0), 0u);
    EXPECT_EQ(ReadU16(file, 2), 1u) << "not an icon file";
    ASSERT_EQ(ReadU16(file, 4), kEntries.size());

    std::size_t offset = kDirectorySize;
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(ReadU8(file, entry + 0), static_cast<std::uint32_t>(kEntries[i].size));
        EXPECT_EQ(ReadU8(file, entry + 1), static_cast<std::uint32_t>(kEntries[i].size));
        EXPECT_EQ(ReadU8(file, entry + 2), 16u);
        EXPECT_EQ(ReadU8(file, entry + 3), 0u);
        EXPECT_EQ(ReadU16(file, entry + 4), 1u);
        EXPECT_EQ(ReadU16(file, entry + 6), 4u);
        EXPECT_EQ(ReadU32(file, entry + 8), kEntries[i].bytes);
        EXPECT_EQ(ReadU32(file, entry + 12), offset);
        offset += kEntries[i].bytes;
    }
    EXPECT_EQ(file.size(), offset);
}

// Each image's bitmap header counts the height twice (colour and mask) and
// the palette is the standard 16 colours.
TEST_P(IconImageTest, HeaderAndPaletteAreStandard)
{
    const auto file = IconGroup128File();
    const std::size_t index = GetParam();
    const std::size_t image = ReadU32(file, 6 + 16 * index + 12);
    const auto size = static_cast<std::uint32_t>(kEntries[index].size);
    ASSERT_LE(image + kEntries[index].bytes, file.size());

    EXPECT_EQ(ReadU32(file, image + 0), 40u);
    EXPECT_EQ(ReadI32(file, image + 4), static_cast<std::int32_t>(size));
    EXPECT_EQ(ReadI32(file, image + 8), static_cast<std::int32_t>(size * 2));
    EXPECT_EQ(ReadU16(file, image + 12), 1u);
    EXPECT_EQ(ReadU16(file, image + 14), 4u);
    EXPECT_EQ(ReadU32(file, image + 16), 0u) << "compressed";
    const std::uint32_t clrUsed = ReadU32(file, image + 32);
    EXPECT_TRUE(clrUsed == 0 || clrUsed == 16) << clrUsed;

    // Entries 0 to 15 as 0xRRGGBB: the standard 16-colour palette.
    constexpr std::array<std::uint32_t, 16> standard{
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (std::size_t c = 0; c < standard.size(); ++c) {
        const std::size_t quad = image + 40 + 4 * c;
        SCOPED_TRACE("palette entry " + std::to_string(c));
        EXPECT_EQ(ReadU8(file, quad + 2), (standard[c] >> 16) & 0xFF);
        EXPECT_EQ(ReadU8(file, quad + 1), (standard[c] >> 8) & 0xFF);
        EXPECT_EQ(ReadU8(file, quad + 0), standard[c] & 0xFF);
        EXPECT_EQ(ReadU8(file, quad + 3), 0u);
    }
}

// Every pixel is opaque black or transparent with colour 0, the picture is
// neither empty nor full, and the ground around it (the corners) is clear.
TEST_P(IconImageTest, PixelsAreOpaqueBlackOrTransparent)
{
    const std::size_t index = GetParam();
    const auto rows = DecodeImage(IconGroup128File(), index);
    const int size = kEntries[index].size;
    for (int y = 0; y < size; ++y)
        EXPECT_EQ(rows[y].find('?'), std::string::npos) << "row " << y << ": " << rows[y];

    const int opaque = CountOpaque(rows);
    EXPECT_GT(opaque, size * size / 10);
    EXPECT_LT(opaque, size * size / 2);
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        EXPECT_EQ(rows[y][x], '.') << "corner " << x << "," << y;
}

// The file holds the committed pixel grids, rows the right way up.
TEST_P(IconImageTest, MatchesItsPixelGrid)
{
    const std::size_t index = GetParam();
    const auto grid = ReadGridFile(kEntries[index].size);
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(kEntries[index].size));
    EXPECT_EQ(DecodeImage(IconGroup128File(), index), grid);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, IconImageTest, testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                             return "Size" + std::to_string(kEntries[param.param].size);
                         });

// The two images show the same figure: the 32 pixel image halved (a 2 x 2
// block counts as black when at least two of its pixels are) covers nearly the
// same pixels as the 16 pixel image.
TEST(IconFileTest, BothSizesShowTheSameShape)
{
    const auto file = IconGroup128File();
    const auto large = DecodeImage(file, 0);
    const auto small = DecodeImage(file, 1);

    int both = 0;
    int either = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int blackInBlock = (large[2 * y][2 * x] == '#') + (large[2 * y][2 * x + 1] == '#') +
                                     (large[2 * y + 1][2 * x] == '#') + (large[2 * y + 1][2 * x + 1] == '#');
            const bool halved = blackInBlock >= 2;
            const bool black = small[y][x] == '#';
            both += halved && black;
            either += halved || black;
        }
    }
    ASSERT_GT(either, 0);
    EXPECT_GE(static_cast<double>(both) / either, 0.7) << both << " of " << either;
}
