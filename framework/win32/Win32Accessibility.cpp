// Accessible names and descriptions, given to the system's accessibility
// layer as annotations of each control (dynamic annotation, through COM),
// once a client has asked for them: a start without a screen reader loads
// neither COM's services nor the accessibility layer.

#include "framework/win32/Win32Backend.h"

#include "framework/win32/Win32Text.h"

#include "framework/win32/Win32BackendState.h"

#include <initguid.h>  // the accessibility GUIDs are defined in this file

#include <oleacc.h>

#include <algorithm>
#include <iterator>

namespace {

// The procedure each watched control had before the watch, by control. Kept
// apart from the backend, so a control outliving it still reaches its own.
std::map<::HWND, WNDPROC> g_watched;

}  // namespace

void Win32Backend::State::RememberAnnotated(::HWND dialog, ::HWND control)
{
    std::vector<::HWND>& controls = annotated[dialog];
    if (std::find(controls.begin(), controls.end(), control) == controls.end()) {
        controls.push_back(control);
    }
}

IAccPropServices* Win32Backend::State::Accessibility()
{
    if (!accessibilityAsked) {
        accessibilityAsked = true;
        // Dynamic annotation of accessible names lives in COM; without it
        // the names are the labels before each control, in the template's order.
        comStarted = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        void* services = nullptr;
        if (SUCCEEDED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IAccPropServices, &services))) {
            accessibility = static_cast<IAccPropServices*>(services);
        }
    }
    return accessibility;
}

bool Win32Backend::State::Annotate(::HWND control, const GUID& property, std::string_view text)
{
    IAccPropServices* services = Accessibility();
    const std::wstring wide = WideText(text);
    if (services == nullptr ||
        FAILED(services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, property, wide.c_str()))) {
        return false;
    }
    RememberAnnotated(::GetParent(control), control);
    return true;
}

bool Win32Backend::State::AnnotateNames(const afx::DialogTemplate& tmpl, const std::vector<::HWND>& children)
{
    bool allNamed = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string_view name = tmpl.items[i].accessibleName;
        if (!name.empty()) {
            allNamed = Annotate(children[i], PROPID_ACC_NAME, name) && allNamed;
        }
    }
    return allNamed;
}

void Win32Backend::State::GiveNames(const afx::DialogTemplate& tmpl, const std::vector<::HWND>& children)
{
    if (clientAsked) {
        namesAnnotated = AnnotateNames(tmpl, children);
        return;
    }
    // Not given yet: nothing has been taken.
    namesAnnotated = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!tmpl.items[i].accessibleName.empty()) {
            waitingNames[children[i]] = std::string(tmpl.items[i].accessibleName);
        }
        // A client may ask any control first, and a description may come to
        // any of them.
        WatchForClients(children[i]);
    }
}

void Win32Backend::State::WatchForClients(::HWND control)
{
    if (g_watched.contains(control)) {
        return;
    }
    const auto original = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(control, GWLP_WNDPROC));
    if (original != nullptr &&
        ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchProcedure)) != 0) {
        g_watched[control] = original;
    }
}

LRESULT CALLBACK Win32Backend::State::WatchProcedure(::HWND control, UINT message, WPARAM wParam,
                                                     LPARAM lParam)
{
    const auto found = g_watched.find(control);
    const WNDPROC original = found != g_watched.end() ? found->second : nullptr;
    if (message == WM_GETOBJECT) {
        // The names go in before the control's own procedure answers, so the
        // standard accessible object the client is given is made with them.
        if (Win32Backend* backend = Win32Backend::Current()) {
            backend->m_state->ClientAsks();
        }
    } else if (message == WM_NCDESTROY && found != g_watched.end()) {
        if (::GetWindowLongPtrW(control, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WatchProcedure)) {
            ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        }
        g_watched.erase(found);
    }
    return original != nullptr ? ::CallWindowProcW(original, control, message, wParam, lParam)
                               : ::DefWindowProcW(control, message, wParam, lParam);
}

void Win32Backend::State::ClientAsks()
{
    if (clientAsked) {
        return;
    }
    clientAsked = true;
    bool allNamed = true;
    for (const auto& [control, name] : waitingNames) {
        allNamed = Annotate(control, PROPID_ACC_NAME, name) && allNamed;
    }
    for (const auto& [control, text] : waitingDescriptions) {
        Annotate(control, PROPID_ACC_DESCRIPTION, text);
    }
    namesAnnotated = allNamed;
    waitingNames.clear();
    waitingDescriptions.clear();
    // The watch has done its work: each control gets its own procedure back,
    // where nothing has been put in front of the watch since.
    for (auto it = g_watched.begin(); it != g_watched.end();) {
        if (::GetWindowLongPtrW(it->first, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WatchProcedure)) {
            ::SetWindowLongPtrW(it->first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second));
            it = g_watched.erase(it);
        } else {
            ++it;
        }
    }
}

void Win32Backend::State::ForgetAnnotations(::HWND hWnd)
{
    if (accessibility != nullptr) {
        static const MSAAPROPID kAnnotations[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
        for (::HWND control : annotated[hWnd]) {
            accessibility->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, kAnnotations,
                                          static_cast<int>(std::size(kAnnotations)));
        }
    }
    annotated.erase(hWnd);
    auto isOurs = [hWnd](const auto& entry) { return ::IsChild(hWnd, entry.first); };
    std::erase_if(waitingNames, isOurs);
    std::erase_if(waitingDescriptions, isOurs);
}

void Win32Backend::State::StopAccessibility()
{
    if (accessibility != nullptr) {
        accessibility->Release();
    }
    if (comStarted) {
        ::CoUninitialize();
    }
}

bool Win32Backend::AccessibleNamesAnnotated() const
{
    return m_state->namesAnnotated;
}

// An annotation as for the names: a screen reader then says it after the
// control's name and value. No text clears it, so nothing stale is said.
void Win32Backend::SetAccessibleDescription(afx::HWND hWnd, const std::string& text)
{
    ::HWND control = Native(hWnd);
    if (!::IsWindow(control)) {
        return;
    }
    if (!m_state->clientAsked) {
        // Kept for the first question of a client; no text, nothing to keep.
        if (text.empty()) {
            m_state->waitingDescriptions.erase(control);
        } else {
            m_state->waitingDescriptions[control] = text;
        }
        return;
    }
    // Nothing was ever set where the service has not been started, so there
    // is nothing to clear either.
    if (text.empty()) {
        static const MSAAPROPID kDescription[] = {PROPID_ACC_DESCRIPTION};
        if (IAccPropServices* services = m_state->accessibility) {
            services->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, kDescription,
                                     static_cast<int>(std::size(kDescription)));
        }
        return;
    }
    m_state->Annotate(control, PROPID_ACC_DESCRIPTION, text);
}

// The description, and the event that makes a reader say it now: it reads
// the description again when told it has changed.
void Win32Backend::AnnounceChange(afx::HWND hWnd, const std::string& text)
{
    SetAccessibleDescription(hWnd, text);
    if (::HWND control = Native(hWnd); ::IsWindow(control)) {
        ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    }
}
