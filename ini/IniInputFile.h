#pragma once

#include "ini/IniText.h"
#include "ini/PlatformFile.h"

#include <cstddef>
#include <string>
#include <string_view>

// A settings file read whole into a document's text and handed out one line at
// a time, as a text-mode stream with a 2048-byte line buffer would hand it out:
// - a carriage return right before a line feed is dropped, every other byte kept;
// - a UTF-8 byte-order mark at the very start of the file is dropped;
// - a line holds at most 2047 characters: a longer one arrives in pieces of at
//   most 2047 characters each, and nothing of it is lost;
// - a NUL byte ends the text of its piece.
// The lines are views of that text: no line is copied.
class IniInputFile {
public:
    static constexpr std::size_t kMaxLineLength = 2047;

    // Opens the file and reads all of it to the end of `text`, which must
    // outlive this object and not grow while lines are handed out. A file
    // larger than the text's room is NotReadable, and not read at all; one
    // that grows past it while it is read is read up to it, as a ReadError.
    PlatformFile::OpenResult Open(const std::string& path, IniText& text);
    void Close();

    // The next line (or piece of an over-long line), a view of the text.
    // Fails, and leaves `line` empty, once no character at all is left to read.
    bool ReadLine(std::string_view& line);
    // The same, as a copy.
    bool ReadLine(std::string& line);
    bool fail() const { return m_failed; }
    // The text not handed out yet, as read from the file (a NUL cuts nothing).
    std::string_view Unread() const;
    // A read of the file failed: the lines handed out, those that a line feed
    // ended in what was read, are not all of it.
    bool ReadError() const { return m_readError; }

    // Where the line just read came from.
    std::size_t LineNumber() const { return m_lineNumber; }  // 1-based
    std::size_t Piece() const { return m_piece; }            // 0 for a line's first piece
    bool Continues() const { return m_continues; }           // more of this line follows
    bool HadNul() const { return m_hadNul; }                 // a NUL cut the text short

private:
    // Reads to the end of the file behind the text, or up to the text's
    // limit. After a failed read only the lines ended by a line feed are
    // kept: the rest may stop mid-line.
    void ReadWhole(IniText& text);
    void SkipByteOrderMark();

    PlatformFile m_file;
    const IniText* m_text = nullptr;
    std::size_t m_begin = 0;  // offset in the text of the first unread byte
    std::size_t m_end = 0;    // offset one past the file's last byte
    bool m_failed = false;
    bool m_readError = false;
    bool m_holdsNul = false;  // some byte of the file is NUL: lines must be searched for it

    std::size_t m_lineNumber = 0;
    std::size_t m_piece = 0;
    bool m_continues = false;
    bool m_hadNul = false;
};
