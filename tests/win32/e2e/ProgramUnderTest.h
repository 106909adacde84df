#pragma once

// A copy of the built Fretlore.EXE in a program folder of its own, started as
// a process of its own, and the dialog windows that process shows. Every wait
// polls until a deadline; none sleeps for a fixed time.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Long enough for Wine to start a program on a loaded two-core machine; a
// passing case never waits for it.
constexpr std::chrono::milliseconds kDeadline{90000};

// Calls `done` until it returns true or `deadline` has passed; says which.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = kDeadline);

class ProgramUnderTest {
public:
    // A new folder `folderName` in a temporary folder of its own, holding the
    // built program as `programName`.
    ProgramUnderTest(const std::wstring& folderName, const std::wstring& programName);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // Copies `file` into the program folder as chords.ini.
    void AddDataFile(const std::filesystem::path& file);
    // Copies `file` into the program folder under its own name.
    void AddFile(const std::filesystem::path& file);
    // Starts the program with the temporary folder, not the program folder,
    // as its working folder, so only the program's own path leads to chords.ini.
    void Start();

    // The process's top-level dialog windows (class "#32770"), shown or not.
    std::vector<HWND> Dialogs() const;
    // The first of them that `match` accepts, polled for until the deadline;
    // null when none came.
    HWND WaitForDialog(const std::function<bool(HWND)>& match) const;
    // The main window ("Fretlore", with the chord lists), once it is shown.
    HWND WaitForMainWindow() const;
    // A message box: a shown dialog with a message text control (0xFFFF).
    HWND WaitForMessageBox() const;
    // The About box, once it is shown.
    HWND WaitForAboutBox() const;

    // Whether the process ended before the deadline, and with which status.
    bool WaitForExit(DWORD& status) const;
    bool HasExited() const;

    // The full path of the process's module `name` ("winmm.dll"), or empty
    // while it has none of that name loaded.
    std::wstring ModulePath(const std::wstring& name) const;

    // The names of the files in the program folder, sorted.
    std::vector<std::wstring> FolderContents() const;
    const std::filesystem::path& Folder() const { return m_folder; }
    DWORD ProcessId() const { return m_process.dwProcessId; }
    DWORD ThreadId() const { return m_process.dwThreadId; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_folder;
    std::filesystem::path m_program;
    PROCESS_INFORMATION m_process{};
};

// The built program: Fretlore.EXE beside this test driver.
std::filesystem::path BuiltProgram();
