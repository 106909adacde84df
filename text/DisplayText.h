#pragma once

// Texts are bytes. Shown to a person, they are read as UTF-8 when they are
// valid UTF-8, otherwise byte by byte as Windows-1252, the code page such data
// files were first written in.

#include <string>
#include <string_view>

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The characters `bytes` stand for: decoded as UTF-8 when valid, otherwise
// each byte as Windows-1252 (its five undefined bytes 0x81, 0x8D, 0x8F, 0x90
// and 0x9D as the C1 controls of the same number, as Windows maps them).
std::u32string DecodeForDisplay(std::string_view bytes);

// Appends character `c` to `out`, encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// `bytes` as UTF-8 for display: unchanged when they already are valid UTF-8,
// otherwise decoded as Windows-1252.
std::string ToDisplayUtf8(std::string_view bytes);
