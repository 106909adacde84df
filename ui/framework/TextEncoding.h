#pragma once

// Texts are bytes. Shown, they are read as UTF-8 when they are valid UTF-8,
// otherwise as Windows-1252, the code page the data files were first written in.

#include <string>
#include <string_view>

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// `bytes` as UTF-8 for display: unchanged when valid UTF-8, otherwise each
// byte read as a Windows-1252 character.
std::string ToDisplayUtf8(std::string_view bytes);
