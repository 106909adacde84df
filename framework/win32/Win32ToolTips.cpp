// Tooltips over the controls of a dialog, from the common controls: version
// 6, side by side, as the program's manifest asks. comctl32.dll is no Known
// DLL, so it is loaded from the system folder when the first tooltip is made
// rather than imported.

#include "framework/win32/Win32Backend.h"

#include "framework/win32/Win32Text.h"

#include "framework/win32/Win32BackendState.h"

#include "platform/SystemLibrary.h"

#include <commctrl.h>

#include <string>

namespace {

// One tool of a tooltip control: `owner`'s area `rect`, named `id`.
TTTOOLINFOW ToolInfo(::HWND owner, UINT_PTR id, const ::RECT& rect)
{
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = id;
    info.rect = rect;
    return info;
}

}  // namespace

::HWND Win32Backend::ToolTipOf(::HWND dialog)
{
    if (const auto found = m_state->toolTips.find(dialog); found != m_state->toolTips.end()) {
        return found->second;
    }
    if (!m_state->commonControlsReady) {
        const auto initCommonControls = SystemFunction<decltype(&::InitCommonControlsEx)>(
            LoadSystemLibrary(L"comctl32.dll"), "InitCommonControlsEx");
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
        m_state->commonControlsReady = initCommonControls != nullptr && initCommonControls(&classes) != FALSE;
    }
    // Owned by the dialog, so that it goes with it.
    ::HWND tip = ::CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (tip != nullptr) {
        m_state->toolTips[dialog] = tip;
    }
    return tip;
}

void Win32Backend::SetToolTip(afx::HWND ours, const std::string& text)
{
    ::HWND control = Native(ours);
    ::HWND dialog = ::IsWindow(control) ? ::GetParent(control) : nullptr;
    if (!IsOurDialog(dialog)) {
        return;
    }
    ::HWND tip = ToolTipOf(dialog);
    if (tip == nullptr) {
        return;
    }
    // A disabled control takes no mouse input: the dialog gets it, so one
    // tool is the control's place on the dialog. An enabled control takes it
    // itself, so the other is the control's own area.
    ::RECT onDialog{};
    ::GetWindowRect(control, &onDialog);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&onDialog), 2);
    ::RECT own{};
    ::GetClientRect(control, &own);
    std::wstring wide = WideText(text);
    for (TTTOOLINFOW info :
         {ToolInfo(dialog, reinterpret_cast<UINT_PTR>(control), onDialog), ToolInfo(control, 0, own)}) {
        ::SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        if (!wide.empty()) {
            info.lpszText = wide.data();
            ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
}
