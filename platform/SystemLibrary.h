#pragma once

// Libraries of Windows' own that the program loads when it first needs them
// rather than imports: an import that is no Known DLL is looked for beside
// the program first, where a planted copy could wait. For the dialog
// framework's backend, the sound output and the start alike. Windows only;
// a source that sets <windows.h> up its own way (framework/win32/Win32Headers.h)
// includes that first.

#include <windows.h>

// Library `name` ("winmm.dll") from the system folder only, or null. A name
// the program's manifest redirects (comctl32.dll to the side-by-side common
// controls 6) still goes where the manifest says.
HMODULE LoadSystemLibrary(const wchar_t* name);

// Function `name` of `library` as a pointer of type Function, or null.
template <typename Function>
Function SystemFunction(HMODULE library, const char* name)
{
    // Through void*: GetProcAddress's type is no function type of its own.
    return library != nullptr
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)))
               : nullptr;
}

// Makes every later load of a library by name search the system folder only,
// for the rest of the process. The program does this first thing.
void SearchSystemFolderOnly();
