#pragma once

// Between the framework's byte strings and the wide strings of the system.
// Standard library only: on Windows wchar_t is a UTF-16 code unit.

#include <string>
#include <string_view>

// Bytes as the user sees them (UTF-8 when valid, else Windows-1252), in UTF-16.
std::wstring WideText(std::string_view bytes);

// Wide text as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8Text(std::wstring_view text);

// The bytes behind the text a window shows: the bytes it was given when it
// still shows them (so Windows-1252 bytes come back as they went in),
// otherwise its text as UTF-8.
std::string BytesShown(std::wstring_view shown, const std::string* given);
