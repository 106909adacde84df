#pragma once

// The platform's headers for the USER32 backend's .cpp files, which include
// our framework headers first and this one last. Windows names several of its
// functions through macros (MessageBox for MessageBoxW, ...) that would
// rename our members and functions of the same names, so those macros go; the
// backend calls the wide functions by their full names.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include <windows.h>

#undef AppendMenu
#undef CreateDialog
#undef DefWindowProc
#undef DrawIcon
#undef GetWindowText
#undef LoadIcon
#undef LoadString
#undef MessageBox
#undef SendMessage
#undef PostMessage
#undef SetWindowText
#undef GetClassName
#undef GetModuleFileName
#undef SendDlgItemMessage
#undef SetDlgItemText
#undef TextOut
