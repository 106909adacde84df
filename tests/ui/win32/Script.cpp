/*
 * Runs a queue of steps from a timer on the thread that calls RunSteps, so steps advance only
 * while a loop there dispatches messages, and counts the checks that fail.
 */
#include "tests/ui/win32/Script.h"

#include "framework/win32/Win32Text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

std::deque<std::function<void()>> g_steps;

namespace {

int g_failures = 0;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer is never stopped, so a queue refilled after running dry needs no second RunSteps.
    if (g_steps.empty()) {
        return;
    }
    auto step = std::move(g_steps.front());
    // Popped before it runs, since a modal loop inside the step lets further ticks in here.
    g_steps.pop_front();
    step();
}

}  // namespace

void Check(bool ok, const std::string& what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) {
        ++g_failures;
    }
}

int Failures()
{
    return g_failures;
}

void RunSteps()
{
    ::SetTimer(nullptr, 0, 100, &Tick);
}

HWND VisibleDialog(const wchar_t* caption)
{
    HWND found = ::FindWindowW(L"#32770", caption);
    return found != nullptr && ::IsWindowVisible(found) ? found : nullptr;
}

HWND MainDialog()
{
    return VisibleDialog(L"Fretlore");
}

std::string WriteProgramFolder(const std::wstring& name, const std::string& ini)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + name + L"-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // The temporary stream closes as this statement ends, so the file is written out before the
    // path is returned.
    std::ofstream(std::filesystem::path(folder + L"\\chords.ini"), std::ios::binary) << ini;
    return Utf8Text(folder + L"\\Fretlore.exe");
}
