// Fretlore's entry point on Windows: a GUI-subsystem program. Neither the
// command line nor the show command is read: the program takes no options.

#include "app/FretloreMain.h"
#include "framework/win32/Win32Backend.h"

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include "platform/SystemLibrary.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Before anything is loaded by name: what the program, the system or COM
    // loads later comes from the system folder, never from beside the
    // program or the working folder.
    SearchSystemFolderOnly();
    // From the wide name, so a folder outside the ANSI code page keeps its name.
    return FretloreMain(Win32ModuleFileName());
}
