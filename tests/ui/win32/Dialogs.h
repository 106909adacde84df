#pragma once

// The program's dialogs, run modally as the program runs them, for a test
// that itself speaks Windows' names (so it cannot see the dialogs' headers).

#include <string>

// Sets up the framework for a pretend executable at `executablePath`.
bool StartFramework(const std::string& executablePath);
// The main dialog as the application's main window: its modal result.
int RunMainDialog();
// The framework's own text calls on the main window (null when it is not up).
void SetMainDialogItemText(int id, const std::string& bytes);
std::string MainDialogItemText(int id);
// CWnd::SetWindowText on `window` (a native handle), through a wrapper bound
// to no object, as the dialogs' GetDlgItem gives for a control without one.
void SetTextThroughFramework(void* window, const std::string& bytes);
void StopFramework();
// The program's dialog `id` made from its template as a modeless window that
// is not shown (so nothing of it is painted), as an opaque handle; null when
// it cannot be made. DestroyMadeDialogs takes every one away again.
void* MakeHiddenDialog(int id);
void DestroyMadeDialogs();
