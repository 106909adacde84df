/*
 * Holds the framework's one shared state and carries messages between native windows and CWnd
 * objects. AfxWinMain drives a run: AfxWinInit records the module and settles on a backend, the
 * application object does its work, and AfxWinTerm lets go again. Messages from the backend enter
 * through the dispatcher that AfxSetBackend installs and end in AfxSendMessage, which picks the
 * owning object or the default handling. LoadString reads from the recorded module, so it finds
 * nothing before AfxWinInit.
 */
#include "framework/Afx.h"

#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <map>
#include <utility>

namespace afx {

namespace {

struct FrameworkState {
    WindowBackend* backend = nullptr;
    // Filled only by AfxWinInit, and only when no backend was set before it. `backend` points
    // either to this object or to one that the caller of AfxSetBackend owns, so this is the only
    // one freed here.
    std::unique_ptr<WindowBackend> platformBackend;
    HINSTANCE module = nullptr;
    std::map<std::pair<HINSTANCE, int>, HICON> icons;
    CWnd* dialogBeingCreated = nullptr;
};

FrameworkState& State()
{
    // Built on the first call, so code that runs during static initialization can already use it.
    static FrameworkState state;
    return state;
}

LRESULT DispatchFromBackend(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return AfxSendMessage(hWnd, message, wParam, lParam);
}

}  // namespace

WindowBackend* AfxGetBackend()
{
    return State().backend;
}

void AfxSetBackend(WindowBackend* backend)
{
    State().backend = backend;
    if (backend != nullptr) {
        backend->SetDispatcher(&DispatchFromBackend);
    }
}

HINSTANCE AfxGetInstanceHandle()
{
    return State().module;
}

HINSTANCE AfxFindResourceHandle(int, ResourceType)
{
    // A program is one module: its resources are all in it.
    return State().module;
}

HICON LoadIcon(HINSTANCE module, int id)
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || module == nullptr || module->resources == nullptr) {
        return nullptr;
    }
    auto& icons = State().icons;
    if (auto found = icons.find({module, id}); found != icons.end()) {
        return found->second;
    }
    const auto file = module->resources->FindIconGroup(id);
    HICON icon = file.empty() ? nullptr : backend->CreateIconFromFile(file);
    // A failed load is not cached, so the next call for the same group tries again.
    if (icon != nullptr) {
        icons[{module, id}] = icon;
    }
    return icon;
}

BOOL LoadString(std::string& str, UINT id)
{
    str.clear();
    HINSTANCE module = AfxGetInstanceHandle();
    if (module == nullptr || module->resources == nullptr) {
        return FALSE;
    }
    const auto text = module->resources->FindString(static_cast<int>(id));
    if (!text) {
        return FALSE;
    }
    str.assign(text->begin(), text->end());
    return TRUE;
}

LPARAM AfxDialogCreationParam(CWnd* dialog)
{
    State().dialogBeingCreated = dialog;
    return reinterpret_cast<LPARAM>(dialog);
}

LRESULT AfxSendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == nullptr) {
        return 0;
    }
    // The parameter is trusted only as the pointer the framework handed out,
    // never as whatever a message happens to carry.
    CWnd*& creating = State().dialogBeingCreated;
    if (message == WM_INITDIALOG && creating != nullptr && lParam == reinterpret_cast<LPARAM>(creating) &&
        CWnd::FromHandlePermanent(hWnd) == nullptr) {
        // The slot is emptied before Attach, so a message sent while attaching cannot bind the
        // same dialog twice. The lookup below then finds the dialog, and its WindowProc gets this
        // same WM_INITDIALOG.
        CWnd* dialog = std::exchange(creating, nullptr);
        dialog->Attach(hWnd);
    }
    if (CWnd* wnd = CWnd::FromHandlePermanent(hWnd)) {
        return wnd->WindowProc(message, wParam, lParam);
    }
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr ? backend->DefWindowProc(hWnd, message, wParam, lParam) : 0;
}

BOOL AfxPostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowBackend* backend = AfxGetBackend();
    return hWnd != nullptr && backend != nullptr && backend->PostMessage(hWnd, message, wParam, lParam)
               ? TRUE
               : FALSE;
}

void AfxEnableControlContainer() {}

BOOL AfxWinInit(HINSTANCE module)
{
    FrameworkState& state = State();
    state.module = module;
    if (CWinApp* app = AfxGetApp()) {
        app->m_hInstance = module;
        app->SetModuleFileName(module != nullptr ? module->fileName : std::string());
    }
    // A backend set earlier through AfxSetBackend is kept, and no platform one is made.
    if (state.backend == nullptr) {
        state.platformBackend = CreatePlatformBackend();
        AfxSetBackend(state.platformBackend.get());
    }
    return state.backend != nullptr ? TRUE : FALSE;
}

int AfxWinMain(HINSTANCE module)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !AfxWinInit(module)) {
        return -1;
    }
    const int status = app->InitInstance() ? app->Run() : app->ExitInstance();
    AfxWinTerm();
    return status;
}

void AfxWinTerm()
{
    FrameworkState& state = State();
    // Cleared before the object is destroyed, so AfxGetBackend gives null rather than a dangling
    // pointer. A caller's own backend stays set.
    if (state.platformBackend && state.backend == state.platformBackend.get()) {
        state.backend = nullptr;
    }
    // The handles came from a backend, so they must not be served again after a later AfxWinInit
    // makes a new one.
    state.icons.clear();
    state.platformBackend.reset();
}

}  // namespace afx
