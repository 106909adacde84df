#pragma once

// The framework's global services: the window-system backend, the running
// module and its resources, and message delivery by window handle.

#include "framework/AfxNamespace.h"
#include "framework/ResourceSource.h"
#include "framework/WinTypes.h"
#include "framework/WindowBackend.h"

#include <memory>
#include <string>

namespace afx {

class CWinApp;
class CWnd;

// The backend the framework talks to, or null before AfxWinInit (or
// AfxSetBackend) has given it one.
WindowBackend* AfxGetBackend();
// Replaces the backend (tests use this); the caller keeps ownership.
void AfxSetBackend(WindowBackend* backend);
// The platform's own backend. Each backend library defines it; the program
// links exactly one.
std::unique_ptr<WindowBackend> CreatePlatformBackend();

// The running module, as AfxWinInit was given it, or null.
HINSTANCE AfxGetInstanceHandle();
// The module whose resources hold resource `id` of `type`: the running one.
HINSTANCE AfxFindResourceHandle(int id, ResourceType type);

// Icon group `id` of `module` as a shared handle at the standard icon size,
// or null. Loading the same group again gives the same handle.
HICON LoadIcon(HINSTANCE module, int id);
// String `id` of the running module into `str`: false, with `str` emptied,
// when there is no such string.
BOOL LoadString(std::string& str, UINT id);

// Delivers a message to the framework object that owns `hWnd`, or else to the
// backend's default handling. A window's WM_INITDIALOG that carries the
// creation parameter of a dialog being made binds that object to the window
// first, so the dialog answers it and everything after.
LRESULT AfxSendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues a message for `hWnd`, delivered as AfxSendMessage would later on the
// windows' thread, or never if the window has gone; may be called from any
// thread. False when nothing was queued.
BOOL AfxPostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The creation parameter that makes `dialog` the object of the window being
// created for it; only the latest one made is honoured, and only once.
LPARAM AfxDialogCreationParam(CWnd* dialog);

// The application object, its main window and its display name.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();

// Embedded-control support: our dialogs hold none, so there is nothing to set up.
void AfxEnableControlContainer();

// Sets up the framework for `module`: the backend (made once), the module and
// the application's name. Returns false when there is no backend.
BOOL AfxWinInit(HINSTANCE module);
// The framework's main routine: AfxWinInit, then the application object's
// InitInstance, then its message loop (only when InitInstance returned TRUE)
// and ExitInstance. Returns the status the process ends with.
int AfxWinMain(HINSTANCE module);
// Lets go of the backend that AfxWinInit made, before the process ends.
void AfxWinTerm();

}  // namespace afx
