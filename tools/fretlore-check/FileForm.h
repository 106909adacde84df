#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How a file is written, where the program cannot read it as it is meant:
// the program reads bytes as UTF-8 or Windows-1252 and ends a line only at a
// line feed, so a file in UTF-16 or UTF-32 shows as lines cut short by NUL
// bytes, and one whose lines end in a carriage return alone as one long line.
enum class FileForm {
    Readable,
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf32LittleEndian,
    Utf32BigEndian,
    LoneCarriageReturns,
};

// How many of a file's first bytes FormOf needs to tell.
constexpr std::size_t kFileFormHeadSize = 64 * 1024;

// The form of a file that begins with `head` (all of it when `whole`): a
// UTF-16 or UTF-32 byte-order mark at its start, or more lines ended by a
// carriage return alone than by a line feed.
FileForm FormOf(std::string_view head, bool whole);

// What the report says of a form the program cannot read, with how to save
// the file instead; nothing for a readable one.
std::optional<std::string> FormProblem(FileForm form);

// The form of the file at `path` (UTF-8), read from its first bytes;
// Readable when it cannot be read.
FileForm FormOfFile(const std::string& path);
