#pragma once

// What the standalone programs that drive the program's dialogs under a real
// dialog manager share: their checks, the script of steps a thread timer runs
// one at a time inside whichever modal loop is running, and the folder of a
// pretend executable with its data file beside it.

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include <deque>
#include <functional>
#include <string>

// Reports one check ("ok" or "FAIL" and what was checked).
void Check(bool ok, const std::string& what);
// How many checks have failed so far.
int Failures();

// The steps still to run; one runs at each tick once RunSteps has started them.
extern std::deque<std::function<void()>> g_steps;
void RunSteps();

// The visible dialog of caption `caption`, or null.
HWND VisibleDialog(const wchar_t* caption);
// The main dialog, when it is up and visible.
HWND MainDialog();

// A fresh folder named `name` and this process's id in the temporary folder,
// with `ini` as its chords.ini: the path of a pretend Fretlore.exe in it.
std::string WriteProgramFolder(const std::wstring& name, const std::string& ini);
