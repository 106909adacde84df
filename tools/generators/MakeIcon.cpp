// Builds an .ico file from text pixel grids: one image per grid, in the order
// given, each a 4-bit image with the standard 16-colour palette and a 1-bit
// transparency mask. A grid is N lines of N characters from the top row down:
// '#' is opaque black, '.' is transparent.
//
//     fretlore-make-icon OUTPUT.ico GRID...

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Grid = std::vector<std::string>;

// The standard 16-colour palette as red, green, blue; entry 0 is black.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

void PutU16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Reads a square grid; on a malformed file says why and returns an empty grid.
Grid ReadGrid(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot be read\n";
        return {};
    }
    Grid rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of("#.") != std::string::npos) {
            std::cerr << path << ":" << rows.size() + 1 << ": only '#' and '.' may appear\n";
            return {};
        }
        rows.push_back(line);
    }
    const std::size_t size = rows.size();
    if (size == 0 || size > 255 || size % 8 != 0) {
        std::cerr << path << ": a grid has 8, 16, 24, ... 248 rows, not " << size << "\n";
        return {};
    }
    for (std::size_t row = 0; row < size; ++row) {
        if (rows[row].size() != size) {
            std::cerr << path << ":" << row + 1 << ": the grid is " << size << " wide, this row "
                      << rows[row].size() << "\n";
            return {};
        }
    }
    return rows;
}

// One icon image: bitmap header (height counted twice, for colour and mask),
// palette, 4-bit colour rows, 1-bit mask rows, both bottom-up and padded to
// four bytes. A transparent pixel has colour 0 and mask bit 1.
Bytes IconImage(const Grid& grid)
{
    const auto size = static_cast<std::uint32_t>(grid.size());
    const std::uint32_t colourRow = (size * 4 + 31) / 32 * 4;
    const std::uint32_t maskRow = (size + 31) / 32 * 4;

    Bytes out;
    PutU32(out, 40);
    PutU32(out, size);
    PutU32(out, size * 2);
    PutU16(out, 1);
    PutU16(out, 4);
    PutU32(out, 0);
    PutU32(out, (colourRow + maskRow) * size);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    for (const auto& [red, green, blue] : kPalette) {
        out.push_back(blue);
        out.push_back(green);
        out.push_back(red);
        out.push_back(0);
    }
    // Opaque pixels are palette entry 0 and transparent ones colour 0 as well,
    // so every colour byte is zero; the mask alone carries the picture.
    out.insert(out.end(), static_cast<std::size_t>(colourRow) * size, 0);
    for (std::uint32_t row = size; row-- > 0;) {
        Bytes bits(maskRow, 0);
        for (std::uint32_t column = 0; column < size; ++column) {
            if (grid[row][column] == '.')
                bits[column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
        }
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: fretlore-make-icon OUTPUT.ico GRID...\n";
        return 2;
    }
    std::vector<Bytes> images;
    std::vector<std::uint32_t> sizes;
    for (int i = 2; i < argc; ++i) {
        const Grid grid = ReadGrid(argv[i]);
        if (grid.empty())
            return 1;
        images.push_back(IconImage(grid));
        sizes.push_back(static_cast<std::uint32_t>(grid.size()));
    }

    Bytes file;
    PutU16(file, 0);
    PutU16(file, 1);
    PutU16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<std::uint8_t>(sizes[i]));
        file.push_back(static_cast<std::uint8_t>(sizes[i]));
        file.push_back(16);
        file.push_back(0);
        PutU16(file, 1);
        PutU16(file, 4);
        PutU32(file, static_cast<std::uint32_t>(images[i].size()));
        PutU32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images)
        file.insert(file.end(), image.begin(), image.end());

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
