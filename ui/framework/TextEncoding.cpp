/*
 * Tells whether bytes are UTF-8 and converts those that are not. The whole text is judged before
 * anything is converted, so a single malformed sequence makes all of it read as Windows-1252.
 */
#include "ui/framework/TextEncoding.h"

#include <cstdint>

namespace {

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes keep their
// C1 control code points, as Windows itself maps them.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are the most needed here, as the characters passed in all lie below 0x10000. The
// euro sign, 0x20AC, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        int trail = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            c = lead & 0x07;
        } else {
            return false;
        }
        // The lead byte and its `trail` followers must all be left, so a sequence cut off at the
        // end is refused before it is read.
        if (bytes.size() - i <= static_cast<std::size_t>(trail)) {
            return false;
        }
        for (int k = 1; k <= trail; ++k) {
            const auto b = static_cast<std::uint8_t>(bytes[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (b & 0x3F);
        }
        // Two-byte forms need no test, since leads C0 and C1 are already refused. E0 80 80 decodes
        // to 0, which fits in one byte, and fails here.
        const bool overlong = (trail == 2 && c < 0x800) || (trail == 3 && c < 0x10000);
        if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return false;
        }
        i += static_cast<std::size_t>(trail) + 1;
    }
    return true;
}

std::string ToDisplayUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    // An estimate only: characters from the table can take three bytes, and the string then grows.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        // Outside 0x80 to 0x9F the byte is its own code point: 0xE9 becomes C3 A9.
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
    }
    return out;
}
