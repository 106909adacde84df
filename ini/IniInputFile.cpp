#include "ini/IniInputFile.h"

#include "ini/ByteSearch.h"
#include "ini/LoadCost.h"

#include <algorithm>
#include <cstring>

namespace {

// What is read at once when the file is larger than its size said.
constexpr std::size_t kBlockSize = 64 * 1024;

// Deciding where a piece ends needs the 2047 characters plus a CR and an LF.
constexpr std::size_t kLookahead = IniInputFile::kMaxLineLength + 2;

}  // namespace

PlatformFile::OpenResult IniInputFile::Open(const std::string& path, IniText& text)
{
    PlatformFile::OpenResult result = m_file.Open(path);
    m_text = &text;
    m_begin = m_end = text.Size();
    // A file larger than the text can still take could never load whole: it
    // is refused as unreadable before a byte of it is read.
    if (result == PlatformFile::OpenResult::Opened && m_file.Size() > text.Room()) {
        m_file.Close();
        result = PlatformFile::OpenResult::NotReadable;
    }
    if (result == PlatformFile::OpenResult::Opened) {
        ReadWhole(text);
        m_file.Close();
        SkipByteOrderMark();
        // One search of the whole text spares one a line in the usual file.
        FRETLORE_INI_COST(bytesExamined, m_end - m_begin);
        m_holdsNul = std::memchr(m_text->Data() + m_begin, '\0', m_end - m_begin) != nullptr;
    } else {
        m_failed = true;
    }
    return result;
}

std::string_view IniInputFile::Unread() const
{
    if (m_text == nullptr)
        return {};
    return {m_text->Data() + m_begin, m_end - m_begin};
}

void IniInputFile::Close()
{
    m_file.Close();
}

void IniInputFile::ReadWhole(IniText& text)
{
    // One read of the size the file has now, and one more that finds its end;
    // a file that grows meanwhile is read on in larger and larger blocks, up to
    // what the text can take. Open made sure the size itself fits.
    const std::size_t size = static_cast<std::size_t>(m_file.Size());
    bool fits = text.Reserve(std::min(size + 1, text.Room()));
    while (fits) {
        if (text.Spare() == 0) {
            if (text.Room() == 0) {
                // Full: the file must end here, or it has grown past the limit.
                char more = 0;
                fits = m_file.Read(&more, 1) == 0;
                m_readError = m_file.Failed();
                break;
            }
            text.Reserve(std::min(text.Room(), std::max(text.Size() - m_begin, kBlockSize)));
        }
        const std::size_t got = m_file.Read(text.End(), text.Spare());
        if (got == 0) {
            m_readError = m_file.Failed();
            break;
        }
        text.Commit(got);
    }
    if (!fits)
        m_readError = true;  // more than a document can hold
    if (m_readError) {
        const std::string_view read(text.Data() + m_begin, text.Size() - m_begin);
        FRETLORE_INI_COST(bytesExamined, read.size());
        const std::size_t lastLineFeed = read.rfind('\n');
        text.Truncate(lastLineFeed == std::string_view::npos ? m_begin : m_begin + lastLineFeed + 1);
    }
    m_end = text.Size();
}

void IniInputFile::SkipByteOrderMark()
{
    // Editors add the mark; left in place it would hide the first header.
    if (m_end - m_begin >= 3 && std::memcmp(m_text->Data() + m_begin, "\xEF\xBB\xBF", 3) == 0)
        m_begin += 3;
}

bool IniInputFile::ReadLine(std::string& line)
{
    std::string_view view;
    const bool read = ReadLine(view);
    line.assign(view);
    return read;
}

bool IniInputFile::ReadLine(std::string_view& line)
{
    line = {};
    if (m_failed)
        return false;
    const std::size_t available = m_end - m_begin;
    if (available == 0) {
        m_failed = true;
        return false;
    }

    const char* text = m_text->Data() + m_begin;
    const std::size_t window = std::min(available, kMaxLineLength + 1);
    const char* lineFeed = FindByte(text, window, '\n');
    FRETLORE_INI_COST(bytesExamined, lineFeed != nullptr ? lineFeed - text + 1 : window);

    std::size_t length = 0;    // characters of the line
    std::size_t consumed = 0;  // bytes taken from the text, line end included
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

    FRETLORE_INI_COST(bytesExamined, m_holdsNul ? length : 0);
    const auto* nul = m_holdsNul ? static_cast<const char*>(std::memchr(text, '\0', length)) : nullptr;
    m_hadNul = nul != nullptr;
    line = std::string_view(text, m_hadNul ? static_cast<std::size_t>(nul - text) : length);
    m_begin += consumed;
    return true;
}
