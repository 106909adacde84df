#pragma once

#include "ini/PlatformFile.h"

#include <cstddef>
#include <string>
#include <vector>

// A settings file read in large blocks and handed out one line at a time, as a
// text-mode stream with a 2048-byte line buffer would hand it out:
// - a carriage return right before a line feed is dropped, every other byte kept;
// - a UTF-8 byte-order mark at the very start of the file is dropped;
// - a line holds at most 2047 characters: a longer one arrives in pieces of at
//   most 2047 characters each, and nothing of it is lost;
// - a NUL byte ends the text of its piece.
class IniInputFile {
public:
    static constexpr std::size_t kMaxLineLength = 2047;

    PlatformFile::OpenResult Open(const std::string& path);
    void Close();

    // The next line (or piece of an over-long line) into `line`. Fails, and
    // leaves `line` empty, once no character at all is left to read.
    bool ReadLine(std::string& line);
    bool fail() const { return m_failed; }
    // A read of the file failed: the lines handed out are not all of it, and
    // ReadLine hands out no more.
    bool ReadError() const { return m_readError; }

    // Where the line just read came from.
    std::size_t LineNumber() const { return m_lineNumber; }  // 1-based
    std::size_t Piece() const { return m_piece; }            // 0 for a line's first piece
    bool Continues() const { return m_continues; }           // more of this line follows
    bool HadNul() const { return m_hadNul; }                 // a NUL cut the text short

private:
    // Makes at least `wanted` unread bytes available, unless the file ends
    // first. A short read is no end: only a read of nothing is.
    void FillAtLeast(std::size_t wanted);
    void SkipByteOrderMark();

    PlatformFile m_file;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;  // first unread byte
    std::size_t m_end = 0;    // one past the last byte read from the file
    bool m_endOfFile = false;
    bool m_failed = false;
    bool m_readError = false;

    std::size_t m_lineNumber = 0;
    std::size_t m_piece = 0;
    bool m_continues = false;
    bool m_hadNul = false;
};
