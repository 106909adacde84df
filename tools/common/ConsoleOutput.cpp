/*
 * Gathers the bytes a stream hands over and passes them on to a console as UTF-16 or to another
 * handle unchanged. All output goes through Write, which holds back a UTF-8 character still
 * missing its end until later bytes complete it or the buffer is destroyed. ConsoleOutput swaps
 * such buffers into std::cout and std::cerr and must be destroyed before those streams are used
 * without it.
 */
#include "ConsoleOutput.h"

#ifdef _WIN32

#include <iostream>
#include <windows.h>

namespace {

bool IsConsoleHandle(HANDLE handle)
{
    // GetConsoleMode succeeds only for console handles, so the call itself is the test and the
    // mode is not used.
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// How many bytes at the end of `text` open a UTF-8 character whose last byte
// has not come yet.
size_t UnfinishedTail(const std::string& text)
{
    const size_t size = text.size();
    // Three bytes back are enough, because an unfinished character has at most three of its four
    // bytes.
    for (size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back for its lead
        // With E2 82 at the end, the lead is found at back = 2 and asks for 3 bytes, so 2 are held
        // back.
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    // Continuation bytes without a lead will never be completed, so nothing waits for them.
    return 0;
}

}  // namespace

ConsoleOutputBuffer::ConsoleOutputBuffer(void* handle) : m_handle(handle), m_console(IsConsoleHandle(handle))
{}

ConsoleOutputBuffer::~ConsoleOutputBuffer()
{
    // No more bytes can come, so an unfinished character is written as it stands.
    Write(true);
}

ConsoleOutputBuffer::int_type ConsoleOutputBuffer::overflow(int_type c)
{
    // No put area is ever set, so each single character arrives here; eof carries none and only
    // asks for a flush.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return Write(false) ? traits_type::not_eof(c) : traits_type::eof();
    m_pending.push_back(traits_type::to_char_type(c));
    // The console shows a line as soon as it ends, as it would unbuffered.
    if (c == '\n' && !Write(false))
        return traits_type::eof();
    return c;
}

std::streamsize ConsoleOutputBuffer::xsputn(const char* data, std::streamsize size)
{
    m_pending.append(data, static_cast<size_t>(size));
    // Bytes held back count as accepted, since they are already in m_pending.
    return Write(false) ? size : 0;
}

int ConsoleOutputBuffer::sync()
{
    return Write(false) ? 0 : -1;
}

// Writes what is pending; unless `whole`, an unfinished character stays.
bool ConsoleOutputBuffer::Write(bool whole)
{
    const size_t keep = whole ? 0 : UnfinishedTail(m_pending);
    const size_t count = m_pending.size() - keep;
    if (count == 0)
        return true;
    bool written = true;
    if (m_console) {
        // The first call counts the UTF-16 units, the second fills them in.
        const int wideCount =
            MultiByteToWideChar(CP_UTF8, 0, m_pending.data(), static_cast<int>(count), nullptr, 0);
        std::wstring wide(static_cast<size_t>(wideCount), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, m_pending.data(), static_cast<int>(count), wide.data(), wideCount);
        size_t done = 0;
        // One call may take only part of the text. A call that succeeds but takes nothing counts
        // as failure, or the loop would never end.
        while (written && done < wide.size()) {
            DWORD now = 0;
            written = WriteConsoleW(m_handle, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                                    &now, nullptr) != 0 &&
                      now > 0;
            done += now;
        }
    } else {
        size_t done = 0;
        while (written && done < count) {
            DWORD now = 0;
            written = WriteFile(m_handle, m_pending.data() + done, static_cast<DWORD>(count - done), &now,
                                nullptr) != 0 &&
                      now > 0;
            done += now;
        }
    }
    // Dropped after a failure too, so the same bytes are not tried again and the buffer does not
    // grow.
    m_pending.erase(0, count);
    return written;
}

ConsoleOutput::ConsoleOutput() : m_out(GetStdHandle(STD_OUTPUT_HANDLE)), m_err(GetStdHandle(STD_ERROR_HANDLE))
{
    if (m_out.IsConsole()) {
        // Text already in the stream goes out through the old buffer first, which keeps the order.
        std::cout.flush();
        m_previousOut = std::cout.rdbuf(&m_out);
    }
    if (m_err.IsConsole()) {
        std::cerr.flush();
        m_previousErr = std::cerr.rdbuf(&m_err);
    }
}

ConsoleOutput::~ConsoleOutput()
{
    // The old buffers return before the members are destroyed, so neither stream is left pointing
    // at a dead one.
    if (m_previousOut != nullptr) {
        std::cout.flush();
        std::cout.rdbuf(m_previousOut);
    }
    if (m_previousErr != nullptr) {
        std::cerr.flush();
        std::cerr.rdbuf(m_previousErr);
    }
}

#endif
