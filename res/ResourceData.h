#pragma once

#include <cstdint>
#include <span>

// The program's picture resources as complete files, built into the program.

// Icon group 128, the program's only icon, as an .ico file: a 32 x 32 and a
// 16 x 16 image, in that order, each 4 bits per pixel with a transparency mask.
std::span<const std::uint8_t> IconGroup128File();

// Bitmap 131, the About box's banner, as a .bmp file: 220 x 80 pixels,
// 24 bits per pixel, rows bottom-up.
std::span<const std::uint8_t> Banner131File();
