#pragma once

#include "text/DisplayText.h"

#include <cstddef>
#include <string>
#include <string_view>

// Text from a file or the command line, made fit for a terminal: whatever
// either tool prints goes through here (or, in a JSON or SVG document,
// through that format's own escape for the same characters), so that no
// byte of a file, a path or an option can move the cursor, retitle the
// window, split a report line or turn the text after it around.

// The characters a terminal must never be handed raw: the C0 controls, DEL,
// the C1 controls and the bidirectional controls (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069).
bool IsTerminalControl(char32_t c);

// `bytes` decoded as the program shows them (text/DisplayText.h), for a
// one-line report: control characters, quotes and backslashes escaped ("\t",
// "\r", "\x01", "\u202E", "\"", "\\"), and cut after `maxCharacters`
// characters with "..." at the end.
std::string EscapeForReport(std::string_view bytes, std::size_t maxCharacters = 60);

// The same in double quotes, with any "..." after the closing quote.
std::string QuoteForReport(std::string_view bytes, std::size_t maxCharacters = 60);

// A file's name or an argument for a report or a message: decoded the same
// way, with control characters escaped so that no name can split a report
// line, but quotes and backslashes (Windows' folder separator) kept, and
// never cut.
std::string EscapeNameForReport(std::string_view bytes);

// A command-line argument quoted for a one-line message: its first
// `maxBytes` bytes (never ending inside a UTF-8 character) escaped as
// EscapeNameForReport does, in double quotes, "..." inside them when cut.
std::string QuoteArgument(std::string_view bytes, std::size_t maxBytes = 24);
