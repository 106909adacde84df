#pragma once

// What the start-up benchmark's X watchers share: a clock, the name of a
// top-level window, and a child that becomes the watched program.

#include <X11/Xlib.h>

#include <string>
#include <vector>

// CLOCK_MONOTONIC in nanoseconds.
long long NowNs();

// For XSetErrorHandler: a window may be gone by the time it is asked about,
// which is no error for a watcher.
int IgnoreXErrors(Display*, XErrorEvent*);

// The window's WM_NAME, or "" when it has none (or is gone).
std::string WindowName(Display* display, Window window);

// In a forked child: its output goes nowhere and it becomes `command`
// (null-terminated); *startNs, when given, is set just before the exec.
[[noreturn]] void ExecWatched(const std::vector<char*>& command, long long* startNs = nullptr);
