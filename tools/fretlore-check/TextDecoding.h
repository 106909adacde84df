#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The file's bytes as text a person can read: UTF-8 when the bytes are valid
// UTF-8, otherwise each byte decoded as Windows-1252, as the program shows them.

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// `bytes` as valid UTF-8: unchanged when they already are, otherwise decoded
// byte by byte as Windows-1252 (its five undefined bytes 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D as U+0081, U+008D, U+008F, U+0090 and U+009D).
std::string ToDisplayUtf8(std::string_view bytes);

// `bytes` decoded as above, for a one-line report: control characters, quotes
// and backslashes escaped ("\t", "\r", "\x01", "\"", "\\"), and cut after
// `maxCharacters` characters with "..." at the end.
std::string EscapeForReport(std::string_view bytes, std::size_t maxCharacters = 60);

// The same in double quotes (any "..." after the closing quote), for a one-line report: control
// characters, quotes and backslashes escaped ("\t", "\r", "\x01", "\"", "\\"),
// and cut after `maxCharacters` characters with "..." after the closing quote.
std::string QuoteForReport(std::string_view bytes, std::size_t maxCharacters = 60);
