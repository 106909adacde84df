// The tools' streams on Windows: a console is written in UTF-16, so that it
// shows every name as it is; a pipe or a file gets the UTF-8 bytes unchanged.
#include "common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <windows.h>

namespace {

// "Übung.ini" in UTF-8 and as the console holds it.
const std::string kName = "\xC3\x9C"
                          "bung.ini";
const std::wstring kWideName = L"\u00DCbung.ini";

// A console of this process's own, and its screen buffer opened for reading
// back what was written to it.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreeConsole();
        ASSERT_TRUE(AllocConsole()) << "no console: error " << GetLastError();
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        m_screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inherit, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(m_screen, INVALID_HANDLE_VALUE);
        // An empty screen, the cursor at its top left.
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ASSERT_TRUE(GetConsoleScreenBufferInfo(m_screen, &info)) << "error " << GetLastError();
        DWORD filled = 0;
        FillConsoleOutputCharacterW(m_screen, L' ', static_cast<DWORD>(info.dwSize.X) * info.dwSize.Y, {0, 0},
                                    &filled);
        SetConsoleCursorPosition(m_screen, {0, 0});
        m_width = info.dwSize.X;
    }

    void TearDown() override
    {
        if (m_screen != INVALID_HANDLE_VALUE)
            CloseHandle(m_screen);
        FreeConsole();
    }

    // The screen's first `lines` lines, their trailing blanks dropped, each ended by "\n".
    std::wstring Screen(int lines) const
    {
        std::wstring text;
        for (int y = 0; y < lines; ++y) {
            std::wstring line(static_cast<size_t>(m_width), L' ');
            DWORD read = 0;
            ReadConsoleOutputCharacterW(m_screen, line.data(), static_cast<DWORD>(line.size()),
                                        {0, static_cast<SHORT>(y)}, &read);
            line.resize(read);
            line.erase(line.find_last_not_of(L' ') + 1);
            text += line + L"\n";
        }
        return text;
    }

    HANDLE m_screen = INVALID_HANDLE_VALUE;
    int m_width = 0;
};

TEST_F(ConsoleTest, AConsoleShowsTheCharactersNotTheirBytes)
{
    ConsoleOutputBuffer buffer(m_screen);
    EXPECT_TRUE(buffer.IsConsole());
    std::ostream out(&buffer);
    out << kName << ": cannot read the file\n";
    out.flush();
    EXPECT_EQ(Screen(2), kWideName + L": cannot read the file\n\n");
}

TEST_F(ConsoleTest, ACharacterSplitAcrossWritesWaitsForItsLastByte)
{
    ConsoleOutputBuffer buffer(m_screen);
    std::ostream out(&buffer);
    // "Ü" in two writes, then "€" (three bytes) one byte at a time.
    out.write("\xC3", 1).flush();
    out.write("\x9C", 1).flush();
    for (const char byte : std::string("\xE2\x82\xAC"))
        out.put(byte).flush();
    out << "\n";
    EXPECT_EQ(Screen(1), L"\u00DC\u20AC\n");
}

TEST_F(ConsoleTest, BytesThatAreNoUtf8ShowAsReplacementCharacters)
{
    {
        ConsoleOutputBuffer buffer(m_screen);
        std::ostream out(&buffer);
        // A stray continuation byte, and a lead byte that the end of the output cuts short.
        out << "a\x80z\n"
            << "b\xC3";
    }
    EXPECT_EQ(Screen(2), L"a\uFFFDz\nb\uFFFD\n");
}

// A handle that is no console: a pipe, read back in full.
TEST(ConsoleOutputBufferTest, APipeGetsTheUtf8BytesUnchanged)
{
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    const std::string text = kName + " \xE2\x82\xAC\n\x80 stays\r\n";
    {
        ConsoleOutputBuffer buffer(writeEnd);
        EXPECT_FALSE(buffer.IsConsole());
        std::ostream out(&buffer);
        out << text;
    }
    CloseHandle(writeEnd);
    std::string got;
    char chunk[256];
    DWORD read = 0;
    while (ReadFile(readEnd, chunk, sizeof chunk, &read, nullptr) && read > 0)
        got.append(chunk, read);
    CloseHandle(readEnd);
    EXPECT_EQ(got, text);
}

// The folder of this test program, where the build puts the tools too.
std::wstring OwnFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// fretlore-check.exe with its stdout and stderr on `output`, run to its end.
DWORD RunChecker(HANDLE output, const std::wstring& argument)
{
    std::wstring commandLine = L"\"" + OwnFolder() + FRETLORE_CHECK_NAME + L"\" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, 120000);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

TEST_F(ConsoleTest, TheCheckerNamesAFileInTheConsoleAsItIsCalled)
{
    EXPECT_EQ(RunChecker(m_screen, kWideName), 2u);
    EXPECT_EQ(Screen(2), kWideName + L": cannot read the file: there is no such file\n\n");
}

TEST(ConsoleOutputBufferTest, TheCheckerWritesUtf8IntoAPipe)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string got;
    std::thread reader([&] {
        char chunk[256];
        DWORD read = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &read, nullptr) && read > 0)
            got.append(chunk, read);
    });
    const DWORD status = RunChecker(writeEnd, kWideName);
    CloseHandle(writeEnd);
    reader.join();
    CloseHandle(readEnd);
    EXPECT_EQ(status, 2u);
    EXPECT_EQ(got, kName + ": cannot read the file: there is no such file\n");
}

}  // namespace
