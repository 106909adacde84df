// The backend's core: the dialog procedure and message delivery, what the
// framework asks of a window, painting's start and end, the system menu.
// Dialogs are made in Win32Creation.cpp and run in Win32ModalLoop.cpp; the
// standard handling and the bytes of texts are in Win32TextBytes.cpp,
// accessible names in Win32Accessibility.cpp, tooltips in Win32ToolTips.cpp.

#include "framework/win32/Win32Backend.h"

#include "framework/Afx.h"
#include "framework/WindowPlacement.h"
#include "framework/win32/Win32Text.h"

#include "framework/win32/Win32BackendState.h"

#include <algorithm>
#include <string_view>

namespace {

Win32Backend* g_current = nullptr;

// Messages whose answer a dialog procedure returns itself instead of through
// DWLP_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    switch (message) {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORMSGBOX:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
        return true;
    default:
        return false;
    }
}

afx::RECT RectOf(const ::RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// The work area of the screen that holds most of `hWnd`, or an empty one.
afx::RECT WorkAreaOf(::HWND hWnd)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info)) {
        return {};
    }
    return RectOf(info.rcWork);
}

// The message box MessageBoxW is about to show on this thread: the system
// puts it at the middle of the screen, wherever its owner is.
struct MessageBoxPlacement {
    ::HWND owner = nullptr;
    HHOOK hook = nullptr;
};
thread_local MessageBoxPlacement* t_placement = nullptr;

// Centres the box over its owner while the owner is in view, else on the
// work area, as a dialog of ours opens, when it is first activated: made
// and laid out, not yet on screen.
LRESULT CALLBACK PlaceMessageBox(int code, WPARAM wParam, LPARAM lParam)
{
    MessageBoxPlacement* placement = t_placement;
    if (placement == nullptr) {
        return 0;
    }
    const HHOOK hook = placement->hook;
    wchar_t className[16] = {};
    const auto box = reinterpret_cast<::HWND>(wParam);
    if (code == HCBT_ACTIVATE && ::GetClassNameW(box, className, 16) > 0 &&
        std::wstring_view(className) == L"#32770") {
        const ::HWND owner = placement->owner;
        const bool ownerSeen = owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner);
        const afx::RECT workArea = WorkAreaOf(ownerSeen ? owner : box);
        ::RECT ownerFrame{};
        const afx::RECT over =
            ownerSeen && ::GetWindowRect(owner, &ownerFrame) ? RectOf(ownerFrame) : workArea;
        ::RECT frame{};
        if (afx::IsKnownArea(over) && ::GetWindowRect(box, &frame)) {
            const afx::POINT at = afx::CentreOver(RectOf(frame), over, workArea);
            ::SetWindowPos(box, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ::UnhookWindowsHookEx(hook);
        placement->hook = nullptr;
        t_placement = nullptr;
        return 0;
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

INT_PTR CALLBACK DialogProcedure(::HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Backend* backend = Win32Backend::Current();
    return backend != nullptr ? backend->DialogMessage(Ours(hWnd), message, wParam, lParam) : FALSE;
}

bool IsOurDialog(::HWND hWnd)
{
    return hWnd != nullptr && ::IsWindow(hWnd) &&
           reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(hWnd, DWLP_DLGPROC)) == &DialogProcedure;
}

void Win32Backend::State::ForgetControls(::HWND hWnd)
{
    ForgetAnnotations(hWnd);
    std::erase_if(textBytes,
                  [hWnd](const auto& entry) { return entry.first == hWnd || ::IsChild(hWnd, entry.first); });
    std::erase_if(itemBytes, [hWnd](const auto& entry) { return ::IsChild(hWnd, entry.first); });
    DropAccelerators(hWnd);
    toolTips.erase(hWnd);
}

Win32Backend::Win32Backend() : m_state(std::make_unique<State>())
{
    g_current = this;
}

Win32Backend::~Win32Backend()
{
    for (auto& [big, small] : m_state->smallIcons) {
        ::DestroyIcon(small);
        ::DestroyIcon(big);
    }
    m_state->StopAccessibility();
    if (g_current == this) {
        g_current = nullptr;
    }
}

Win32Backend* Win32Backend::Current()
{
    return g_current;
}

void Win32Backend::SetDispatcher(afx::MessageDispatcher dispatcher)
{
    m_state->dispatcher = dispatcher;
}

afx::INT_PTR Win32Backend::DialogMessage(afx::HWND ours, afx::UINT message, afx::WPARAM wParam,
                                         afx::LPARAM lParam)
{
    ::HWND hWnd = Native(ours);
    // The framework has had this one and asked for the standard handling:
    // FALSE makes DefDlgProc do it.
    if (!m_state->passThrough.empty()) {
        State::PassThrough& top = m_state->passThrough.back();
        if (!top.used && top.hWnd == hWnd && top.message == message && top.wParam == wParam &&
            top.lParam == lParam) {
            top.used = true;
            return FALSE;
        }
    }
    if (message == WM_GETOBJECT) {
        // A client asks the dialog itself; its controls are watched for the same.
        m_state->ClientAsks();
    }
    if (message == WM_DRAWITEM && lParam != 0) {
        MarkFocus(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    }
    const afx::INT_PTR answer = Deliver(ours, message, wParam, lParam);
    if (message == WM_DESTROY) {
        m_state->ForgetControls(hWnd);
    } else if (message == WM_NCDESTROY) {
        m_state->ForgetPictures(hWnd);
    }
    return answer;
}

afx::INT_PTR Win32Backend::Deliver(afx::HWND ours, afx::UINT message, afx::WPARAM wParam, afx::LPARAM lParam)
{
    ::HWND hWnd = Native(ours);
    if (m_state->dispatcher == nullptr) {
        return FALSE;
    }
    m_state->inFlight.push_back({hWnd, message, wParam, lParam});
    const LRESULT result = m_state->dispatcher(ours, message, wParam, lParam);
    m_state->inFlight.pop_back();
    // Whatever the framework did, the standard handling included (it asks for
    // that through DefWindowProc, which runs it at once), the message is done.
    if (AnswersDirectly(message)) {
        return result;
    }
    if (::IsWindow(hWnd)) {
        ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
    }
    return TRUE;
}

bool Win32Backend::PostMessage(afx::HWND hWnd, afx::UINT message, afx::WPARAM wParam, afx::LPARAM lParam)
{
    // The dialog procedure hands it to the dispatcher; a window that has gone
    // takes it with it.
    return ::PostMessageW(Native(hWnd), message, wParam, lParam) != FALSE;
}

void Win32Backend::ShowWindow(afx::HWND hWnd, int command)
{
    ::ShowWindow(Native(hWnd), command);
}

bool Win32Backend::IsWindowVisible(afx::HWND hWnd) const
{
    return ::IsWindowVisible(Native(hWnd)) != FALSE;
}

bool Win32Backend::IsIconic(afx::HWND hWnd) const
{
    return ::IsIconic(Native(hWnd)) != FALSE;
}

void Win32Backend::EnableWindow(afx::HWND hWnd, bool enable)
{
    ::EnableWindow(Native(hWnd), enable ? TRUE : FALSE);
}

bool Win32Backend::IsWindowEnabled(afx::HWND hWnd) const
{
    return ::IsWindow(Native(hWnd)) && ::IsWindowEnabled(Native(hWnd)) != FALSE;
}

afx::RECT Win32Backend::GetClientRect(afx::HWND hWnd) const
{
    ::RECT rect{};
    if (!::GetClientRect(Native(hWnd), &rect)) {
        return {};
    }
    return {rect.left, rect.top, rect.right, rect.bottom};
}

afx::RECT Win32Backend::GetWindowRect(afx::HWND hWnd) const
{
    ::RECT rect{};
    if (!::GetWindowRect(Native(hWnd), &rect)) {
        return {};
    }
    return {rect.left, rect.top, rect.right, rect.bottom};
}

afx::RECT Win32Backend::GetWorkArea(afx::HWND hWnd) const
{
    return WorkAreaOf(Native(hWnd));
}

void Win32Backend::MoveWindow(afx::HWND hWnd, afx::POINT topLeft)
{
    ::SetWindowPos(Native(hWnd), nullptr, topLeft.x, topLeft.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

afx::HWND Win32Backend::GetDlgItem(afx::HWND hDlg, int id) const
{
    return hDlg != nullptr ? Ours(::GetDlgItem(Native(hDlg), id)) : nullptr;
}

int Win32Backend::GetDlgCtrlID(afx::HWND hWnd) const
{
    return ::GetDlgCtrlID(Native(hWnd));
}

afx::HWND Win32Backend::GetParent(afx::HWND ours) const
{
    // For a dialog GetParent names its owner; the framework asks for the
    // dialog that holds a control.
    ::HWND hWnd = Native(ours);
    if (!::IsWindow(hWnd) || !(::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) {
        return nullptr;
    }
    return Ours(::GetParent(hWnd));
}

afx::HWND Win32Backend::GetFocus() const
{
    return Ours(::GetFocus());
}

void Win32Backend::SetFocus(afx::HWND ours)
{
    // In a dialog the focus moves through the dialog manager, which also
    // makes a push button that takes it the default one (and gives the
    // default back when it leaves); plain SetFocus would leave Enter on the
    // old default button.
    ::HWND hWnd = Native(ours);
    ::HWND dialog = ::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
    if (IsOurDialog(dialog)) {
        ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hWnd), TRUE);
        return;
    }
    ::SetFocus(hWnd);
}

int Win32Backend::MessageBox(afx::HWND owner, const std::string& text, const std::string& caption,
                             afx::UINT type)
{
    const std::wstring wideText = WideText(text);
    const std::wstring wideCaption = WideText(caption);
    MessageBoxPlacement placement{Native(owner), nullptr};
    placement.hook = ::SetWindowsHookExW(WH_CBT, &PlaceMessageBox, nullptr, ::GetCurrentThreadId());
    t_placement = placement.hook != nullptr ? &placement : nullptr;
    const int result = ::MessageBoxW(Native(owner), wideText.c_str(), wideCaption.c_str(), type);
    if (placement.hook != nullptr) {
        ::UnhookWindowsHookEx(placement.hook);
    }
    t_placement = nullptr;
    return result;
}

int Win32Backend::GetSystemMetrics(int index) const
{
    return ::GetSystemMetrics(index);
}

afx::HDC Win32Backend::BeginPaint(afx::HWND hWnd)
{
    PAINTSTRUCT paint{};
    ::HDC hDC = ::BeginPaint(Native(hWnd), &paint);
    if (hDC != nullptr) {
        m_state->paints[hDC] = paint;
    }
    return reinterpret_cast<afx::HDC>(hDC);
}

void Win32Backend::EndPaint(afx::HWND hWnd, afx::HDC hDC)
{
    const auto found = m_state->paints.find(Native(hDC));
    if (found != m_state->paints.end()) {
        ::EndPaint(Native(hWnd), &found->second);
        m_state->paints.erase(found);
    }
}

bool Win32Backend::DrawIcon(afx::HDC hDC, int x, int y, afx::HICON hIcon)
{
    return ::DrawIcon(Native(hDC), x, y, Native(hIcon)) != FALSE;
}

afx::HMENU Win32Backend::GetSystemMenu(afx::HWND hWnd, bool revert)
{
    return reinterpret_cast<afx::HMENU>(::GetSystemMenu(Native(hWnd), revert ? TRUE : FALSE));
}

bool Win32Backend::AppendMenu(afx::HMENU hMenu, afx::UINT flags, afx::UINT_PTR idNewItem, const char* text)
{
    if (flags & MF_SEPARATOR) {
        return ::AppendMenuW(Native(hMenu), flags, idNewItem, nullptr) != FALSE;
    }
    const std::wstring wide = WideText(text != nullptr ? text : "");
    return ::AppendMenuW(Native(hMenu), flags, idNewItem, wide.c_str()) != FALSE;
}

int Win32Backend::GetMenuItemCount(afx::HMENU hMenu) const
{
    return ::GetMenuItemCount(Native(hMenu));
}

std::string Win32ModuleFileName()
{
    // The name is cut short without an error when the buffer is too small.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return Utf8Text(buffer);
        }
        if (buffer.size() >= 32768) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::unique_ptr<afx::WindowBackend> afx::CreatePlatformBackend()
{
    return std::make_unique<Win32Backend>();
}
