/*
 * Converts between byte strings and UTF-16, and prefers a caller's original bytes to a fresh
 * conversion while both display alike.
 */
#include "framework/win32/Win32Text.h"

#include "framework/DialogResourceBytes.h"
#include "text/DisplayText.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the backend needs UTF-16 wide strings");

std::wstring WideText(std::string_view bytes)
{
    const std::u16string units = afx::DisplayUtf16(bytes);
    return std::wstring(units.begin(), units.end());
}

std::string Utf8Text(std::wstring_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<char32_t>(static_cast<char16_t>(text[i]));
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const auto next = static_cast<char32_t>(static_cast<char16_t>(text[i + 1]));
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            }
        }
        // A joined pair is at least 0x10000, so only unpaired halves land here.
        if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string BytesShown(std::wstring_view shown, const std::string* given)
{
    // Compared in wide form, since different bytes can display alike: a lone E9 shown as é returns
    // as E9, not C3 A9.
    if (given != nullptr && WideText(*given) == shown) {
        return *given;
    }
    return Utf8Text(shown);
}
