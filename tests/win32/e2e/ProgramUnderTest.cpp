/*
 * Runs a copy of the built program in a temporary folder of its own and watches it from outside
 * through its windows, process handle and module list. Files go in first, then Start fills
 * m_process, which the window, exit and module queries depend on. The window waits all poll
 * Dialogs with a different test and give null once the deadline passes. The destructor ends
 * whatever still runs and removes the folder.
 */
#include "ProgramUnderTest.h"

#include "WindowTexts.h"

#include <tlhelp32.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the clock, so it runs at least once, and once more after the
    // last sleep.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

fs::path BuiltProgram()
{
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        // A length equal to the buffer size means the path was cut off: a 300-character path fails
        // at 260, then fits at 520.
        if (length < self.size()) {
            self.resize(length);
            break;
        }
        self.resize(self.size() * 2);
    }
    return fs::path(self).parent_path() / FRETLORE_PROGRAM_NAME;
}

ProgramUnderTest::ProgramUnderTest(const std::wstring& folderName, const std::wstring& programName)
{
    std::random_device random;
    // The random number and process id keep test runs going on at the same time out of each
    // other's folders.
    m_root = fs::temp_directory_path() /
             (L"fretlore-e2e-" + std::to_wstring(random()) + L"-" + std::to_wstring(GetCurrentProcessId()));
    m_folder = m_root / folderName;
    fs::create_directories(m_folder);
    m_program = m_folder / programName;
    fs::copy_file(BuiltProgram(), m_program);
}

ProgramUnderTest::~ProgramUnderTest()
{
    if (m_process.hProcess != nullptr) {
        // A case that failed half-way leaves the program running.
        if (!HasExited()) {
            TerminateProcess(m_process.hProcess, 1);
            // Termination is asynchronous, and Windows will not delete the file of a running
            // program, so the wait must come before remove_all.
            WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(kDeadline.count()));
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void ProgramUnderTest::AddDataFile(const fs::path& file)
{
    fs::copy_file(file, m_folder / L"chords.ini", fs::copy_options::overwrite_existing);
}

void ProgramUnderTest::AddFile(const fs::path& file)
{
    fs::copy_file(file, m_folder / file.filename(), fs::copy_options::overwrite_existing);
}

void ProgramUnderTest::Start()
{
    // The quotes keep a path with spaces in one piece, and CreateProcessW needs a buffer it may
    // write to.
    std::wstring commandLine = L"\"" + m_program.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The working directory is the parent of the program's folder, so a bare relative "chords.ini"
    // would not reach the copy beside the program.
    if (!CreateProcessW(m_program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        m_root.c_str(), &startup, &m_process)) {
        throw std::runtime_error("CreateProcessW failed: " + std::to_string(GetLastError()));
    }
}

namespace {

struct Search {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND hWnd, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(hWnd, &processId);
    // "#32770" is the system's window class for dialogs, message boxes included.
    if (processId == search->processId && ClassName(hWnd) == L"#32770") {
        search->found.push_back(hWnd);
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> ProgramUnderTest::Dialogs() const
{
    Search search{m_process.dwProcessId, {}};
    EnumWindows(&CollectDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramUnderTest::WaitForDialog(const std::function<bool(HWND)>& match) const
{
    HWND found = nullptr;
    PollUntil([&] {
        for (HWND hWnd : Dialogs()) {
            if (match(hWnd)) {
                found = hWnd;
                return true;
            }
        }
        return false;
    });
    return found;
}

HWND ProgramUnderTest::WaitForMainWindow() const
{
    return WaitForDialog([](HWND hWnd) {
        // A message box can carry the title "Fretlore" too, so list A's control number settles
        // which window this is.
        return IsWindowVisible(hWnd) && WindowText(hWnd) == L"Fretlore" && GetDlgItem(hWnd, 1003) != nullptr;
    });
}

HWND ProgramUnderTest::WaitForMessageBox() const
{
    // Recognised by its text control, 0xFFFF, not by its title, which follows the program's file
    // name.
    return WaitForDialog(
        [](HWND hWnd) { return IsWindowVisible(hWnd) && GetDlgItem(hWnd, 0xFFFF) != nullptr; });
}

HWND ProgramUnderTest::WaitForAboutBox() const
{
    return WaitForDialog(
        [](HWND hWnd) { return IsWindowVisible(hWnd) && WindowText(hWnd) == L"About this program"; });
}

bool ProgramUnderTest::HasExited() const
{
    return WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0;
}

bool ProgramUnderTest::WaitForExit(DWORD& status) const
{
    // On a timeout, status keeps the caller's value.
    if (WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(kDeadline.count())) != WAIT_OBJECT_0) {
        return false;
    }
    return GetExitCodeProcess(m_process.hProcess, &status) != FALSE;
}

std::wstring ProgramUnderTest::ModulePath(const std::wstring& name) const
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, m_process.dwProcessId);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::wstring path;
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    // Stops at the first match; a module not loaded yet gives an empty path, so callers can poll
    // for it.
    for (BOOL more = Module32FirstW(snapshot, &module); more && path.empty();
         more = Module32NextW(snapshot, &module)) {
        if (lstrcmpiW(module.szModule, name.c_str()) == 0) {
            path = module.szExePath;
        }
    }
    CloseHandle(snapshot);
    return path;
}

std::vector<std::wstring> ProgramUnderTest::FolderContents() const
{
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        names.push_back(entry.path().filename().wstring());
    }
    // Directory order is unspecified; sorting lets listings from before and after a run be
    // compared directly.
    std::sort(names.begin(), names.end());
    return names;
}
