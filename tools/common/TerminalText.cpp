/*
 * Makes text from outside printable on one line: bytes are decoded to characters, and those a
 * terminal could act on are written as visible escapes. One routine does this for the report and
 * name functions, which differ in whether quotes and backslashes are escaped and whether the text
 * is cut. QuoteArgument cuts by bytes before escaping, the report functions by characters while
 * escaping.
 */
#include "common/TerminalText.h"

#include <cstdio>

bool IsTerminalControl(char32_t c)
{
    switch (c) {
    case 0x061C:  // Arabic letter mark
    case 0x200E:  // left-to-right and right-to-left marks
    case 0x200F:
    case 0x202A:  // embeddings, overrides and their pop
    case 0x202B:
    case 0x202C:
    case 0x202D:
    case 0x202E:
    case 0x2066:  // isolates and their pop
    case 0x2067:
    case 0x2068:
    case 0x2069:
        return true;
    default:
        // Covers the C0 controls, DEL and the C1 controls, which the Windows-1252 fallback can
        // produce too.
        return c < 0x20 || (c >= 0x7F && c <= 0x9F);
    }
}

namespace {

std::string Escape(std::string_view bytes, std::size_t maxCharacters, bool& cut, bool quoting = true)
{
    const std::u32string characters = DecodeForDisplay(bytes);
    std::string out;
    std::size_t shown = 0;
    for (; shown < characters.size() && shown < maxCharacters; ++shown) {
        const char32_t c = characters[shown];
        // Names keep these two as they are; skipping the switch leaves every other escape in
        // force.
        if (!quoting && (c == '"' || c == '\\')) {
            AppendUtf8(out, c);
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (IsTerminalControl(c)) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, c <= 0xFF ? "\\x%02X" : "\\u%04X",
                              static_cast<unsigned>(c));
                out += escaped;
            } else {
                AppendUtf8(out, c);
            }
        }
    }
    // A text of exactly `maxCharacters` characters is complete and gets no "...".
    cut = shown < characters.size();
    return out;
}

}  // namespace

std::string EscapeForReport(std::string_view bytes, std::size_t maxCharacters)
{
    bool cut = false;
    std::string out = Escape(bytes, maxCharacters, cut);
    return cut ? out + "..." : out;
}

std::string QuoteForReport(std::string_view bytes, std::size_t maxCharacters)
{
    bool cut = false;
    std::string out = "\"" + Escape(bytes, maxCharacters, cut) + "\"";
    return cut ? out + "..." : out;
}

std::string EscapeNameForReport(std::string_view bytes)
{
    bool cut = false;
    // npos sets no limit in practice, so `cut` stays false and is ignored.
    return Escape(bytes, std::string_view::npos, cut, false);
}

std::string QuoteArgument(std::string_view bytes, std::size_t maxBytes)
{
    if (bytes.size() <= maxBytes) {
        return "\"" + EscapeNameForReport(bytes) + "\"";
    }
    // bytes[end] is the first byte dropped, in range because the text is longer than `maxBytes`.
    // If a two-byte character sits at 23 and 24 and the limit is 24, `end` moves back to 23 and
    // the whole character goes.
    std::size_t end = maxBytes;
    // Back off the continuation bytes of a character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) {
        --end;
    }
    return "\"" + EscapeNameForReport(bytes.substr(0, end)) + "...\"";
}
