#pragma once

// Text for a Windows console. The tools write UTF-8; a console shows bytes in
// its own code page, so every name outside ASCII would come out garbled. When
// stdout or stderr is a console, their streams write through WriteConsoleW
// instead, as UTF-16; redirected to a file or a pipe, they keep writing the
// UTF-8 bytes as they are.
#ifdef _WIN32

#include <streambuf>
#include <string>

// A stream buffer over one Windows handle: UTF-8 in, UTF-16 to the console
// when the handle is one, the bytes unchanged otherwise. A character that
// spans two writes waits for its last byte; bytes that are no UTF-8 come out
// as U+FFFD.
class ConsoleOutputBuffer : public std::streambuf {
public:
    explicit ConsoleOutputBuffer(void* handle);
    ~ConsoleOutputBuffer() override;
    ConsoleOutputBuffer(const ConsoleOutputBuffer&) = delete;
    ConsoleOutputBuffer& operator=(const ConsoleOutputBuffer&) = delete;

    bool IsConsole() const { return m_console; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool Write(bool whole);

    void* m_handle;
    bool m_console;
    std::string m_pending;
};

// While it lives, std::cout and std::cerr write through a ConsoleOutputBuffer
// each if their handle is a console; otherwise they are left as they are.
class ConsoleOutput {
public:
    ConsoleOutput();
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    ConsoleOutputBuffer m_out;
    ConsoleOutputBuffer m_err;
    std::streambuf* m_previousOut = nullptr;
    std::streambuf* m_previousErr = nullptr;
};

#endif
