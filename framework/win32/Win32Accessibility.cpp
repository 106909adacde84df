// Accessible names and descriptions, given to the system's accessibility
// layer as annotations of each control (dynamic annotation, through COM).

#include "framework/win32/Win32Backend.h"

#include "framework/win32/Win32Text.h"

#include "framework/win32/Win32BackendState.h"

#include <initguid.h>  // the accessibility GUIDs are defined in this file

#include <oleacc.h>

#include <algorithm>
#include <iterator>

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

bool Win32Backend::State::AnnotateNames(::HWND dialog, const afx::DialogTemplate& tmpl,
                                        const std::vector<::HWND>& children)
{
    bool allNamed = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string_view name = tmpl.items[i].accessibleName;
        if (name.empty()) {
            continue;
        }
        const std::wstring wide = WideText(name);
        IAccPropServices* services = Accessibility();
        const bool named =
            services != nullptr && SUCCEEDED(services->SetHwndPropStr(children[i], OBJID_CLIENT, CHILDID_SELF,
                                                                      PROPID_ACC_NAME, wide.c_str()));
        if (named) {
            RememberAnnotated(dialog, children[i]);
        }
        allNamed = allNamed && named;
    }
    return allNamed;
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
    // Nothing was ever set where the service has not been started, so there
    // is nothing to clear either.
    IAccPropServices* services = text.empty() ? m_state->accessibility : m_state->Accessibility();
    if (services == nullptr) {
        return;
    }
    if (text.empty()) {
        static const MSAAPROPID kDescription[] = {PROPID_ACC_DESCRIPTION};
        services->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, kDescription,
                                 static_cast<int>(std::size(kDescription)));
        return;
    }
    const std::wstring wide = WideText(text);
    if (SUCCEEDED(services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                           wide.c_str()))) {
        m_state->RememberAnnotated(::GetParent(control), control);
    }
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
