// Starts an installed Fretlore.EXE as a user would and checks that it shows
// its lists: every chord of the catalogue in its list, and each list's first
// tab, the version and the author from the chords.ini beside the program.
// Then it ends the program with Exit.
// Usage: fretlore-installed-check PROGRAM   (exit status 0 when all is shown)

#include "DataFileEntries.h"
#include "MainWindowControls.h"
#include "WindowTexts.h"

#include "chords/ChordCatalogue.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Long enough for Wine to start a program on a busy machine.
constexpr auto kDeadline = std::chrono::seconds(60);

// Carries the wanted process into the EnumWindows callback and the match back out; `found` stays
// null until a window passes every test.
struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindMainWindow(HWND hWnd, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(hWnd, &processId);
    // The process is compared first, so texts of other programs' windows are never read. The title
    // alone could also belong to another dialog of the program, hence the test for the first chord
    // list.
    if (processId == search->processId && IsWindowVisible(hWnd) && WindowText(hWnd) == L"Fretlore" &&
        GetDlgItem(hWnd, kLists[0].list) != nullptr) {
        search->found = hWnd;
        // Returning FALSE stops the enumeration and makes EnumWindows report failure, so the
        // caller looks at `found` and not at that result.
        return FALSE;
    }
    return TRUE;
}

std::string Narrow(const std::wstring& text)
{
    // The first call only measures. The source length is passed explicitly, so no terminating null
    // is counted, and empty text gives size 0 and an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                        nullptr);
    return narrow;
}

// Returns the failing exit status, so that wmain can report and leave in one statement.
int Fail(const std::string& what)
{
    std::fprintf(stderr, "fretlore-installed-check: %s\n", what.c_str());
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return Fail("usage: fretlore-installed-check PROGRAM");
    const fs::path program = argv[1];
    const DataFileEntries entries(program.parent_path() / L"chords.ini");
    // Without entries there is nothing to compare the window with, so the check ends before a
    // process is started.
    if (entries.Count() == 0)
        return Fail("no chords.ini beside " + Narrow(program.wstring()));

    // CreateProcessW may write into its command line, so it gets a mutable string of its own; the
    // quotes keep a path with spaces one argument.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Started from another folder, as the Start menu would: only its own path leads to chords.ini.
    const std::wstring elsewhere = fs::temp_directory_path().wstring();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        elsewhere.c_str(), &startup, &process))
        return Fail("cannot start " + Narrow(program.wstring()) + ": error " +
                    std::to_string(GetLastError()));

    Search search{process.dwProcessId, nullptr};
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    // A wait of 0 ms returns WAIT_TIMEOUT while the process runs, so a program that ends early
    // stops the polling at once instead of using up the deadline.
    while (search.found == nullptr && std::chrono::steady_clock::now() < end &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        EnumWindows(&FindMainWindow, reinterpret_cast<LPARAM>(&search));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (search.found == nullptr) {
        // The process may still be running without its window, and would otherwise outlive the
        // check.
        TerminateProcess(process.hProcess, 1);
        return Fail("the main window did not come up");
    }
    const HWND main = search.found;

    // Mismatches are counted instead of returned at once, so one run reports them all and still
    // closes the program.
    int faults = 0;
    for (const ListControls& controls : kLists) {
        const ChordList& list = *ChordCatalogue::Get().FindByLetter(controls.letter);
        const std::vector<std::wstring> items = ListItems(GetDlgItem(main, controls.list));
        const std::wstring tab = ControlText(main, controls.tabBox);
        // No chord has been picked in the freshly started program, so the tab box is compared with
        // the list's first chord. Its bytes go through Shown to be decoded before the comparison.
        const std::wstring expectedTab = Shown(entries.Value(list.letterSection, list.items.front().key));
        std::printf("list %c: %zu chords, first tab \"%s\"\n", controls.letter, items.size(),
                    Narrow(tab).c_str());
        // Equal sizes are required before the loop, which keeps list.items[i] in range; the loop
        // ends at the first label that differs.
        bool same = items.size() == list.items.size();
        for (size_t i = 0; same && i < items.size(); ++i)
            same = Narrow(items[i]) == list.items[i].label;
        if (!same) {
            std::fprintf(stderr, "list %c does not hold the catalogue's %zu chords\n", controls.letter,
                         list.items.size());
            ++faults;
        }
        // Two empty texts would compare equal, so an empty box counts as a fault of its own.
        if (tab != expectedTab || tab.empty()) {
            std::fprintf(stderr, "list %c shows \"%s\", not \"%s\"\n", controls.letter, Narrow(tab).c_str(),
                         Narrow(expectedTab).c_str());
            ++faults;
        }
    }
    // Each name serves both as the key in the "Version" section and as the label in the messages.
    for (const auto& [box, name] : {std::pair{kVersionBox, "Iniver"}, std::pair{kAuthorBox, "Author"}}) {
        const std::wstring text = ControlText(main, box);
        std::printf("%s: \"%s\"\n", name, Narrow(text).c_str());
        if (text != Shown(entries.Value("Version", name)) || text.empty()) {
            std::fprintf(stderr, "the %s box shows \"%s\"\n", name, Narrow(text).c_str());
            ++faults;
        }
    }

    // Posted, not sent, so this call does not wait for the program to handle it; the message looks
    // like a click on the button with id IDCANCEL.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Starts as a failure, so an exit code that cannot be read is not taken for success.
    DWORD status = 1;
    // The deadline is in seconds and the wait in milliseconds: 60 becomes 60000.
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(kDeadline.count() * 1000)) !=
        WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        return Fail("the program did not end on Exit");
    }
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // A bad exit status is reported ahead of the fault count; the single mismatches are already on
    // stderr by then.
    if (status != 0)
        return Fail("the program ended with status " + std::to_string(status));
    if (faults != 0)
        return Fail(std::to_string(faults) + " of the window's texts are not what the installed files hold");
    std::printf("the installed program showed its lists and ended on Exit\n");
    return 0;
}
