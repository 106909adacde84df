#pragma once

#include "text/DisplayText.h"

#include <cstddef>
#include <string>
#include <string_view>

// `bytes` decoded as the program shows them (text/DisplayText.h), for a
// one-line report: control characters, quotes and backslashes escaped ("\t",
// "\r", "\x01", "\"", "\\"), and cut after `maxCharacters` characters with
// "..." at the end.
std::string EscapeForReport(std::string_view bytes, std::size_t maxCharacters = 60);

// The same in double quotes, with any "..." after the closing quote.
std::string QuoteForReport(std::string_view bytes, std::size_t maxCharacters = 60);

// A file's name for a report: decoded the same way, with control characters
// escaped so that no name can split a report line, but quotes and
// backslashes (Windows' folder separator) kept, and never cut.
std::string EscapeNameForReport(std::string_view bytes);
