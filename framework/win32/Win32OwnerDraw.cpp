// Owner-drawn statics that can be played on, as a custom control: the
// dialog manager's own static, subclassed. With SS_NOTIFY a left click sends
// the dialog WM_NOTIFY NM_CLICK with the point in the control's pixels (in
// place of the static's STN_CLICKED, which the Qt backend has no match for);
// with WS_TABSTOP the control asks for the arrow keys (WM_GETDLGCODE), takes
// the focus on a click, sends NM_KEYDOWN for the arrows, Space, Home and End,
// and is drawn again as the focus comes and goes, with ODS_FOCUS while it
// has it.

#include "framework/win32/Win32Backend.h"

#include "framework/win32/Win32BackendState.h"

#include <commctrl.h>

#include <cstddef>

// The notifications are read by whoever handles WM_NOTIFY, the system's own
// included: ours must be laid out as the system's.
static_assert(sizeof(afx::NMHDR) == sizeof(::NMHDR));
static_assert(offsetof(afx::NMHDR, code) == offsetof(::NMHDR, code));
static_assert(sizeof(afx::NMMOUSE) == sizeof(::NMMOUSE));
static_assert(offsetof(afx::NMMOUSE, pt) == offsetof(::NMMOUSE, pt));
static_assert(sizeof(afx::NMKEY) == sizeof(::NMKEY));
static_assert(offsetof(afx::NMKEY, nVKey) == offsetof(::NMKEY, nVKey));

namespace {

constexpr wchar_t kStaticProcedure[] = L"FretloreStaticProcedure";

// The virtual-key code of a key the control reports, or 0.
UINT ReportedKey(WPARAM key)
{
    // A modified key is the dialog's (a shortcut) or nobody's.
    if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) {
        return 0;
    }
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_SPACE:
    case VK_HOME:
    case VK_END:
        return static_cast<UINT>(key);
    default:
        return 0;
    }
}

afx::NMHDR HeaderOf(::HWND control, UINT code)
{
    return {Ours(control), static_cast<UINT_PTR>(::GetDlgCtrlID(control)), code};
}

void Notify(::HWND control, const afx::NMHDR& header)
{
    ::SendMessageW(::GetParent(control), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT CALLBACK InteractiveStaticProcedure(::HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto original = reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kStaticProcedure));
    const auto style = static_cast<std::uint32_t>(::GetWindowLongW(hWnd, GWL_STYLE));
    // The system's names of the styles and codes are ours, in number too.
    const bool clicks = style & SS_NOTIFY;
    const bool keys = style & WS_TABSTOP;
    switch (message) {
    case WM_NCHITTEST:
        // A static lets the mouse through to the dialog unless it reports clicks.
        if (clicks) {
            return HTCLIENT;
        }
        break;
    case WM_GETDLGCODE:
        if (keys) {
            return DLGC_WANTARROWS;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (clicks) {
            if (keys && ::GetFocus() != hWnd) {
                // Through the dialog manager, which gives the default button back.
                ::SendMessageW(::GetParent(hWnd), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hWnd), TRUE);
            }
            afx::NMMOUSE click;
            click.hdr = HeaderOf(hWnd, NM_CLICK);
            click.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            Notify(hWnd, click.hdr);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (const UINT key = keys ? ReportedKey(wParam) : 0; key != 0) {
            afx::NMKEY pressed;
            pressed.hdr = HeaderOf(hWnd, NM_KEYDOWN);
            pressed.nVKey = key;
            pressed.uFlags = HIWORD(lParam);
            Notify(hWnd, pressed.hdr);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(hWnd, nullptr, FALSE);
        break;
    case WM_NCDESTROY: {
        const LRESULT result = ::CallWindowProcW(original, hWnd, message, wParam, lParam);
        ::RemovePropW(hWnd, kStaticProcedure);
        return result;
    }
    default:
        break;
    }
    return ::CallWindowProcW(original, hWnd, message, wParam, lParam);
}

}  // namespace

void MakeInteractive(::HWND control)
{
    if (::GetPropW(control, kStaticProcedure) != nullptr) {
        return;
    }
    const LONG_PTR original = ::GetWindowLongPtrW(control, GWLP_WNDPROC);
    ::SetPropW(control, kStaticProcedure, reinterpret_cast<HANDLE>(original));
    ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InteractiveStaticProcedure));
}

void MarkFocus(DRAWITEMSTRUCT& item)
{
    if (item.CtlType == ODT_STATIC && item.hwndItem != nullptr && item.hwndItem == ::GetFocus()) {
        item.itemState |= ODS_FOCUS;
    }
}
