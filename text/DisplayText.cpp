/*
 * Chooses one reading for a whole text: a single malformed UTF-8 sequence makes every byte of it
 * count as Windows-1252. One strict decoder serves both the validity test and the decoding, so the
 * two cannot disagree. The UTF-8 encoder is used on the fallback path, where each byte becomes a
 * character and is then written out again.
 */
#include "text/DisplayText.h"

#include <cstdint>

namespace {

// Windows-1252 for 0x80 to 0x9F; the five bytes it leaves undefined map to
// the C1 control of the same number, as the system's own conversion does.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes one UTF-8 sequence at `at` and moves past it; false when it is malformed.
bool DecodeUtf8(std::string_view bytes, std::size_t& at, char32_t& c)
{
    // char may be signed; without the cast, bytes from 0x80 up would turn negative and fail the
    // range tests below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
        ++at;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // 0xC0 and 0xC1 are left out because they could only open overlong forms. For C3 A9 the
        // lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
        length = 2, minimum = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, c = lead & 0x07;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is malformed; this also keeps the reads below in
    // range.
    if (bytes.size() - at < length)
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below its minimum of
    // 0x800, and ED A0 80 to the surrogate 0xD800.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    // `at` moves only on success, so after a failure it still points at the lead byte.
    at += length;
    return true;
}

char32_t FromWindows1252(std::uint8_t byte)
{
    // Outside 0x80 to 0x9F, a Windows-1252 byte equals its code point.
    return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char32_t{byte};
}

}  // namespace

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t c = 0;
        if (!DecodeUtf8(bytes, at, c))
            return false;
    }
    return true;
}

std::u32string DecodeForDisplay(std::string_view bytes)
{
    std::u32string characters;
    if (IsValidUtf8(bytes)) {
        for (std::size_t at = 0; at < bytes.size();) {
            char32_t c = 0;
            // The result can be ignored, since the whole text has just passed the same decoder.
            DecodeUtf8(bytes, at, c);
            characters += c;
        }
    } else {
        for (const char byte : bytes)
            characters += FromWindows1252(static_cast<std::uint8_t>(byte));
    }
    return characters;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ToDisplayUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    // Only a first guess: a byte can take three, as 0x80 does for U+20AC, and the string then
    // grows.
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        AppendUtf8(out, FromWindows1252(static_cast<std::uint8_t>(byte)));
    return out;
}
