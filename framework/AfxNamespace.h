#pragma once

// Every name of our dialog framework lives in namespace afx: the Windows-style
// types, numbers and functions (DWORD, RECT, WM_PAINT, LoadIcon, ...) would
// otherwise clash with the platform's own in a backend built on <windows.h>.
//
// Our dialogs, resources and tests speak those names unqualified, as Windows
// programs do. A backend that includes the platform's headers defines
// AFX_NO_GLOBAL_NAMES (its CMake target does), includes our headers before the
// platform's, and says afx:: where it means ours.
namespace afx {}

#ifndef AFX_NO_GLOBAL_NAMES
using namespace afx;
#endif
