#include "TextDecoding.h"

#include <cstdio>

namespace {

std::string Escape(std::string_view bytes, std::size_t maxCharacters, bool& cut, bool quoting = true)
{
    const std::u32string characters = DecodeForDisplay(bytes);
    std::string out;
    std::size_t shown = 0;
    for (; shown < characters.size() && shown < maxCharacters; ++shown) {
        const char32_t c = characters[shown];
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
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
                out += escaped;
            } else {
                AppendUtf8(out, c);
            }
        }
    }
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
    return Escape(bytes, std::string_view::npos, cut, false);
}
