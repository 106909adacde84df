#include "ini/IniInputFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// Deciding where a piece ends needs the 2047 characters plus a CR and an LF.
constexpr std::size_t kLookahead = IniInputFile::kMaxLineLength + 2;

}  // namespace

PlatformFile::OpenResult IniInputFile::Open(const std::string& path)
{
    const PlatformFile::OpenResult result = m_file.Open(path);
    if (result == PlatformFile::OpenResult::Opened) {
        m_buffer.resize(kBlockSize);
        SkipByteOrderMark();
    } else {
        m_failed = true;
    }
    return result;
}

void IniInputFile::Close()
{
    m_file.Close();
}

void IniInputFile::SkipByteOrderMark()
{
    // Editors add the mark; left in place it would hide the first header.
    FillAtLeast(3);
    if (m_end - m_begin >= 3 && std::memcmp(m_buffer.data() + m_begin, "\xEF\xBB\xBF", 3) == 0)
        m_begin += 3;
}

void IniInputFile::FillAtLeast(std::size_t wanted)
{
    if (m_end - m_begin >= wanted || m_endOfFile)
        return;
    // Move the unread tail to the front, then read blocks behind it.
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
    while (m_end < wanted) {
        const std::size_t got = m_file.Read(m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (got == 0) {
            m_endOfFile = true;
            // What is buffered may stop mid-line: none of it is handed out.
            if (m_file.Failed())
                m_readError = m_failed = true;
            return;
        }
        m_end += got;
    }
}

bool IniInputFile::ReadLine(std::string& line)
{
    line.clear();
    if (m_failed)
        return false;
    FillAtLeast(kLookahead);
    if (m_failed)
        return false;
    const std::size_t available = m_end - m_begin;
    if (available == 0) {
        m_failed = true;
        return false;
    }

    const char* text = m_buffer.data() + m_begin;
    const std::size_t window = std::min(available, kMaxLineLength + 1);
    const auto* lineFeed = static_cast<const char*>(std::memchr(text, '\n', window));

    std::size_t length = 0;    // characters of the line
    std::size_t consumed = 0;  // bytes taken from the buffer, line end included
    bool continues = false;
    if (lineFeed != nullptr) {
        length = static_cast<std::size_t>(lineFeed - text);
        consumed = length + 1;
        if (length > 0 && text[length - 1] == '\r')
            --length;
    } else if (available >= kLookahead && text[kMaxLineLength] == '\r' && text[kMaxLineLength + 1] == '\n') {
        // Exactly 2047 characters before a CR LF: the line is whole.
        length = kMaxLineLength;
        consumed = kLookahead;
    } else if (available <= kMaxLineLength) {
        // The last line of the file, without a line feed.
        length = available;
        consumed = available;
    } else {
        length = kMaxLineLength;
        consumed = kMaxLineLength;
        continues = true;
    }

    m_piece = m_continues ? m_piece + 1 : 0;
    if (m_piece == 0)
        ++m_lineNumber;
    m_continues = continues;

    const auto* nul = static_cast<const char*>(std::memchr(text, '\0', length));
    m_hadNul = nul != nullptr;
    line.assign(text, m_hadNul ? static_cast<std::size_t>(nul - text) : length);
    m_begin += consumed;
    return true;
}
