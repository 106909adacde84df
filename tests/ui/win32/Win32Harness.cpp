#include "Win32Harness.h"

#include "framework/Afx.h"
#include "framework/win32/Win32Backend.h"
#include "framework/win32/Win32Text.h"

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include "framework/win32/Win32Gdiplus.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <thread>

namespace {

::HWND Native(afx::HWND hWnd)
{
    return reinterpret_cast<::HWND>(hWnd);
}
afx::HWND Ours(::HWND hWnd)
{
    return reinterpret_cast<afx::HWND>(hWnd);
}

std::string TextOf(::HWND hWnd)
{
    const int length = ::GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hWnd, text.data(), length + 1)));
    return Utf8Text(text);
}

bool HasClass(::HWND hWnd, const wchar_t* name)
{
    wchar_t found[32] = {};
    ::GetClassNameW(hWnd, found, 32);
    return ::lstrcmpiW(found, name) == 0;
}

bool IsDialogClass(::HWND hWnd)
{
    return HasClass(hWnd, L"#32770");
}

// Whether the user's input can reach `hWnd`: it and every window it lies in
// are shown and enabled.
bool TakesInput(::HWND hWnd)
{
    for (::HWND at = hWnd; at != nullptr; at = ::GetParent(at)) {
        if (!::IsWindowVisible(at) || !::IsWindowEnabled(at)) {
            return false;
        }
        if (!(::GetWindowLongW(at, GWL_STYLE) & WS_CHILD)) {
            break;
        }
    }
    return hWnd != nullptr;
}

UINT VirtualKey(Key key)
{
    switch (key) {
    case Key::Tab:
        return VK_TAB;
    case Key::Enter:
    case Key::KeypadEnter:
        return VK_RETURN;
    case Key::Escape:
        return VK_ESCAPE;
    case Key::Space:
        return VK_SPACE;
    case Key::Up:
        return VK_UP;
    case Key::Down:
        return VK_DOWN;
    case Key::Left:
        return VK_LEFT;
    case Key::Right:
        return VK_RIGHT;
    case Key::Home:
        return VK_HOME;
    case Key::End:
        return VK_END;
    case Key::F4:
        return VK_F4;
    case Key::D:
        return 'D';
    }
    return 0;
}

// The lParam of a key message as the keyboard driver writes it.
LPARAM KeyData(UINT vk, bool up, bool altHeld, bool extended)
{
    DWORD data = 1 | (::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16);
    data |= extended ? KF_EXTENDED << 16 : 0;
    data |= altHeld ? KF_ALTDOWN << 16 : 0;
    data |= up ? (KF_REPEAT | KF_UP) << 16 : 0;
    return static_cast<LPARAM>(data);
}

// A key going down or up at `hWnd`: with Alt held, or for Alt itself, the
// system's key messages.
void PostKey(::HWND hWnd, UINT vk, bool up, bool altHeld, bool extended = false)
{
    const bool system = altHeld || (vk == VK_MENU && !up);
    const UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    ::PostMessageW(hWnd, message, vk, KeyData(vk, up, altHeld && !(vk == VK_MENU && up), extended));
}

LPARAM ClientPoint(int x, int y)
{
    return MAKELPARAM(x, y);
}

LPARAM CentreOf(::HWND hWnd)
{
    ::RECT rect{};
    ::GetClientRect(hWnd, &rect);
    return ClientPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void PostClick(::HWND hWnd, LPARAM where)
{
    ::PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, where);
}

std::vector<::HWND> ChildrenOf(::HWND hWnd)
{
    std::vector<::HWND> children;
    for (::HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

std::vector<::HWND> ThreadWindows()
{
    std::vector<::HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](::HWND hWnd, LPARAM list) {
            reinterpret_cast<std::vector<::HWND>*>(list)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// An item of a menu as the harness reports it: "-" for a separator.
std::string MenuItemText(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
        return "-";
    }
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return Utf8Text(text);
}

// A control the box shows, read before the box itself is up.
bool IsShown(::HWND control)
{
    return (::GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

SeenMessageBox SeenFrom(::HWND box)
{
    SeenMessageBox seen;
    seen.caption = TextOf(box);
    for (::HWND control : ChildrenOf(box)) {
        if (!IsShown(control)) {
            continue;
        }
        if (HasClass(control, L"Button")) {
            seen.buttons.push_back(TextOf(control));
        } else if (HasClass(control, L"Static")) {
            const LONG style = ::GetWindowLongW(control, GWL_STYLE);
            if ((style & SS_TYPEMASK) == SS_ICON) {
                seen.hasIcon = seen.hasIcon || ::SendMessageW(control, STM_GETICON, 0, 0) != 0;
            } else if (::GetDlgCtrlID(control) == 0xFFFF) {
                seen.text = TextOf(control);
            }
        }
    }
    if (::HWND owner = ::GetWindow(box, GW_OWNER)) {
        seen.ownerVisible = ::IsWindowVisible(owner) != FALSE;
        seen.ownerCaption = TextOf(owner);
    }
    return seen;
}

// Lets the event loop turn until `condition` holds, until the deadline at the most.
template <typename Condition>
bool PumpUntil(Win32Harness& harness, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        harness.ProcessEvents();
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

// The backend, noting which "#32770" windows are its dialogs and which are
// message boxes, as each is made: both may bear the same caption, and a
// dialog may be activated before its making returns (when it takes the
// focus, or shows a message box, from WM_INITDIALOG).
class NotingBackend : public Win32Backend {
public:
    afx::HWND CreateDialogWindow(const afx::DialogTemplate& tmpl, afx::HWND owner,
                                 const afx::ResourceSource& resources, afx::LPARAM initParam) override
    {
        making.push_back({&dialogs, false});
        const afx::HWND made = Win32Backend::CreateDialogWindow(tmpl, owner, resources, initParam);
        making.pop_back();
        if (made != nullptr) {
            dialogs.insert(Native(made));
        }
        return made;
    }
    void DestroyWindow(afx::HWND hWnd) override
    {
        dialogs.erase(Native(hWnd));
        Win32Backend::DestroyWindow(hWnd);
    }
    int MessageBox(afx::HWND owner, const std::string& text, const std::string& caption,
                   afx::UINT type) override
    {
        making.push_back({&boxes, false});
        const int result = Win32Backend::MessageBox(owner, text, caption, type);
        making.pop_back();
        return result;
    }

    // From the window-making hook: the first "#32770" window made by the
    // innermost call in hand is that call's.
    void Made(::HWND hWnd)
    {
        if (!making.empty() && !making.back().claimed && IsDialogClass(hWnd)) {
            making.back().claimed = true;
            making.back().kind->insert(hWnd);
        }
    }
    void Gone(::HWND hWnd)
    {
        dialogs.erase(hWnd);
        boxes.erase(hWnd);
    }

    std::set<::HWND> dialogs;
    std::set<::HWND> boxes;

private:
    struct Making {
        std::set<::HWND>* kind;
        bool claimed;
    };
    std::vector<Making> making;
};

struct Win32Harness::State {
    NotingBackend* backend = nullptr;
    ::HWND messenger = nullptr;  // runs Soon's actions
    std::deque<std::function<void()>> soon;

    struct Pending {
        std::function<afx::HWND()> find;
        std::function<void(afx::HWND)> action;
        int inactiveTurns = 0;
    };
    std::map<UINT_PTR, Pending> pending;

    std::vector<SeenMessageBox> seen;
    bool keepOpen = false;

    // A system menu choice in hand: the mnemonic to press once it opens.
    char menuMnemonic = 0;
    bool menuOpened = false;
    std::vector<std::string> menuItems;

    bool IsMessageBox(::HWND hWnd) const { return backend->boxes.count(hWnd) != 0; }
};

namespace {

Win32Harness::State* g_state = nullptr;
constexpr UINT kRunSoon = WM_APP + 1;

LRESULT CALLBACK MessengerProcedure(::HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunSoon && g_state != nullptr && !g_state->soon.empty()) {
        std::function<void()> action = std::move(g_state->soon.front());
        g_state->soon.pop_front();
        action();
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

void CALLBACK WhenUpTick(::HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = g_state->pending.find(id);
    if (found == g_state->pending.end()) {
        ::KillTimer(nullptr, id);
        return;
    }
    Win32Harness::State::Pending& pending = found->second;
    const afx::HWND window = pending.find();
    if (window == nullptr || !::IsWindowVisible(Native(window))) {
        return;
    }
    if (::GetActiveWindow() != Native(window)) {
        // Two seconds' grace, as the user waits for a window to take the focus.
        if (++pending.inactiveTurns < 400) {
            return;
        }
        ADD_FAILURE() << "window did not become active: " << TextOf(Native(window));
    }
    // Once only, even when the action runs a modal loop of its own.
    ::KillTimer(nullptr, id);
    const std::function<void(afx::HWND)> action = std::move(pending.action);
    g_state->pending.erase(found);
    action(window);
}

// The keyboard state follows each key message as a loop takes it from the
// queue, as it does for the hardware's: Shift+Tab and Alt are read from it.
LRESULT CALLBACK KeyStateHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message >= WM_KEYFIRST &&
        msg->message <= WM_KEYLAST && msg->message != WM_CHAR && msg->message != WM_SYSCHAR) {
        const bool down = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
        BYTE state[256] = {};
        ::GetKeyboardState(state);
        auto set = [&state, down](UINT vk) { state[vk] = down ? 0x80 : 0; };
        set(static_cast<UINT>(msg->wParam));
        if (msg->wParam == VK_SHIFT) {
            set(VK_LSHIFT);
        } else if (msg->wParam == VK_MENU) {
            set(VK_LMENU);
        } else if (msg->wParam == VK_CONTROL) {
            set(VK_LCONTROL);
        }
        ::SetKeyboardState(state);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Tells the backend's dialogs from its message boxes as they are made.
LRESULT CALLBACK MakingHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto hWnd = reinterpret_cast<::HWND>(wParam);
    if (code == HCBT_CREATEWND) {
        g_state->backend->Made(hWnd);
    } else if (code == HCBT_DESTROYWND) {
        g_state->backend->Gone(hWnd);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Notes each message box as it comes up, once its dialog procedure has
// filled it in, and dismisses those no case waits for.
LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* done = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && done->message == WM_INITDIALOG && g_state->IsMessageBox(done->hwnd)) {
        g_state->seen.push_back(SeenFrom(done->hwnd));
        if (!g_state->keepOpen) {
            ::PostMessageW(done->hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The letter after the '&' of a menu item's text, upper case, or 0.
char MnemonicOf(const std::string& text)
{
    for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
         at = text.find('&', at + 2)) {
        if (text[at + 1] != '&') {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
        }
    }
    return 0;
}

// Wine adds "&About Wine" to every system menu; Windows has no such item.
constexpr UINT kWineAboutCommand = 0xF141;

bool IsDropDownList(::HWND hWnd)
{
    wchar_t name[16] = {};
    ::GetClassNameW(hWnd, name, 16);
    return ::lstrcmpiW(name, L"ComboBox") == 0;
}

void PostKeyPress(::HWND hWnd, UINT vk)
{
    PostKey(hWnd, vk, false, false);
    PostKey(hWnd, vk, true, false);
}

// A move or size from the system commands runs the window manager's own
// loop, which waits for the mouse or a key; the user gives up with Escape,
// and so does the harness, once each time such a loop sees its first message.
// The message-filter codes of those loops (MSGF_MOVE, MSGF_SIZE), which the
// toolchain's headers do not name.
constexpr int kMoveLoopFilter = 3;
constexpr int kSizeLoopFilter = 4;

LRESULT CALLBACK MoveSizeHook(int code, WPARAM wParam, LPARAM lParam)
{
    static bool escapePosted = false;
    if (code == kMoveLoopFilter || code == kSizeLoopFilter) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
            escapePosted = false;
        } else if (!escapePosted) {
            escapePosted = true;
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Presses the mnemonic of a system menu choice in hand once its menu opens.
LRESULT CALLBACK MenuHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code != HC_ACTION || sent->message != WM_INITMENUPOPUP || HIWORD(sent->lParam) == 0 ||
        g_state->menuMnemonic == 0) {
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    const auto menu = reinterpret_cast<HMENU>(sent->wParam);
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(g_state->menuMnemonic)));
    g_state->menuMnemonic = 0;
    g_state->menuOpened = true;
    g_state->menuItems.clear();
    int firstWithLetter = -1;
    int wanted = -1;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        g_state->menuItems.push_back(MenuItemText(menu, i));
        if (MnemonicOf(g_state->menuItems.back()) != letter) {
            continue;
        }
        firstWithLetter = firstWithLetter < 0 ? i : firstWithLetter;
        const bool wineOwn = Win32Harness::UnderWine() && ::GetMenuItemID(menu, i) == kWineAboutCommand;
        wanted = wanted < 0 && !wineOwn ? i : wanted;
    }
    if (firstWithLetter == wanted) {
        PostKeyPress(sent->hwnd, static_cast<UINT>(letter));
    } else if (wanted >= 0) {
        // Under Wine "&About Wine" shares the letter and comes first: the
        // item is reached from the end of the menu instead, and chosen.
        PostKeyPress(sent->hwnd, VK_END);
        for (int i = wanted + 1; i < ::GetMenuItemCount(menu); ++i) {
            if (g_state->menuItems[static_cast<std::size_t>(i)] != "-") {
                PostKeyPress(sent->hwnd, VK_UP);
            }
        }
        PostKeyPress(sent->hwnd, VK_RETURN);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

Win32Harness::Win32Harness() : m_state(std::make_unique<State>())
{
    g_state = m_state.get();
}

Win32Harness::~Win32Harness()
{
    g_state = nullptr;
}

Win32Harness& Win32Harness::Get()
{
    static Win32Harness harness;
    return harness;
}

bool Win32Harness::UnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool Win32Harness::SmoothsShapes() const
{
    // Wine's GDI+ draws its shapes without smoothing; plain GDI never smooths.
    return !UnderWine() && StartedGdiplus() != nullptr;
}

void Win32Harness::DrawShapesWithoutGdiplus(bool without)
{
    WithholdGdiplus(without);
}

afx::WindowBackend& Win32Harness::Install()
{
    if (m_state->backend == nullptr) {
        // Lives until the process ends, with the hooks.
        m_state->backend = new NotingBackend;
        WNDCLASSW messenger{};
        messenger.lpfnWndProc = &MessengerProcedure;
        messenger.hInstance = ::GetModuleHandleW(nullptr);
        messenger.lpszClassName = L"FretloreHarnessMessenger";
        ::RegisterClassW(&messenger);
        m_state->messenger = ::CreateWindowExW(0, messenger.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                               nullptr, messenger.hInstance, nullptr);
        const DWORD thread = ::GetCurrentThreadId();
        ::SetWindowsHookExW(WH_GETMESSAGE, &KeyStateHook, nullptr, thread);
        ::SetWindowsHookExW(WH_CBT, &MakingHook, nullptr, thread);
        ::SetWindowsHookExW(WH_CALLWNDPROCRET, &MessageBoxHook, nullptr, thread);
        ::SetWindowsHookExW(WH_CALLWNDPROC, &MenuHook, nullptr, thread);
        ::SetWindowsHookExW(WH_MSGFILTER, &MoveSizeHook, nullptr, thread);
    }
    afx::AfxSetBackend(m_state->backend);
    m_state->seen.clear();
    m_state->keepOpen = false;
    return *m_state->backend;
}

afx::HWND Win32Harness::FindDialog(const std::string& caption) const
{
    for (::HWND window : ThreadWindows()) {
        if (m_state->backend->dialogs.count(window) != 0 && ::IsWindowVisible(window) &&
            TextOf(window) == caption) {
            return Ours(window);
        }
    }
    return nullptr;
}

afx::HWND Win32Harness::FindMessageBox() const
{
    for (::HWND window : ThreadWindows()) {
        if (m_state->IsMessageBox(window) && ::IsWindowVisible(window)) {
            return Ours(window);
        }
    }
    return nullptr;
}

std::vector<afx::HWND> Win32Harness::Controls(afx::HWND hDlg) const
{
    std::vector<afx::HWND> controls;
    for (::HWND child : ChildrenOf(Native(hDlg))) {
        controls.push_back(Ours(child));
    }
    return controls;
}

void Win32Harness::WhenUp(std::function<afx::HWND()> find, std::function<void(afx::HWND)> action)
{
    // A thread timer: every modal loop (ours, the message box's, a menu's)
    // dispatches its ticks.
    const UINT_PTR id = ::SetTimer(nullptr, 0, 5, &WhenUpTick);
    ASSERT_NE(id, 0u);
    m_state->pending[id] = {std::move(find), std::move(action)};
}

void Win32Harness::Soon(std::function<void()> action)
{
    m_state->soon.push_back(std::move(action));
    ::PostMessageW(m_state->messenger, kRunSoon, 0, 0);
}

void Win32Harness::ProcessEvents()
{
    // What a modal loop does with each message: the dialog it is for sees it
    // first, for Tab, Enter, Escape and the mnemonics.
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (m_state->backend->PreTranslateMessage(&msg)) {
            continue;
        }
        // Message boxes are dialogs too, if not the backend's.
        const ::HWND root = msg.hwnd != nullptr ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root != nullptr && IsDialogClass(root) && ::IsWindowEnabled(root) &&
            ::IsDialogMessageW(root, &msg)) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void Win32Harness::PressKey(afx::HWND ours, Key key, Modifier modifier)
{
    ::HWND target = Native(ours);
    // A disabled dialog, or a control of one, takes no keys.
    if (!TakesInput(target)) {
        ProcessEvents();
        return;
    }
    // The keys go to the focus when it lies in the target dialog.
    const ::HWND focus = ::GetFocus();
    if (focus != nullptr && (focus == target || ::IsChild(target, focus))) {
        target = focus;
    }
    const UINT vk = VirtualKey(key);
    const bool alt = modifier == Modifier::Alt;
    // Wine's drop-down list keeps the Alt keys it has no use for from the
    // default handling, where Windows passes them on (so Alt+F4 on a focused
    // list closes the window there); under Wine they go to the dialog itself.
    if (alt && UnderWine() && IsDropDownList(target)) {
        target = ::GetAncestor(target, GA_ROOT);
    }
    const UINT held = modifier == Modifier::Shift     ? VK_SHIFT
                      : modifier == Modifier::Control ? VK_CONTROL
                      : alt                           ? VK_MENU
                                                      : 0;
    if (held != 0) {
        PostKey(target, held, false, alt);
    }
    PostKey(target, vk, false, alt, key == Key::KeypadEnter);
    PostKey(target, vk, true, alt, key == Key::KeypadEnter);
    if (held != 0) {
        PostKey(target, held, true, alt);
    }
    ProcessEvents();
}

void Win32Harness::Click(afx::HWND ours)
{
    ::HWND window = Native(ours);
    if (TakesInput(window)) {
        PostClick(window, CentreOf(window));
    }
    ProcessEvents();
}

void Win32Harness::ClickAt(afx::HWND ours, afx::POINT point)
{
    ::HWND window = Native(ours);
    if (TakesInput(window)) {
        PostClick(window, ClientPoint(point.x, point.y));
    }
    ProcessEvents();
}

void Win32Harness::PickWithMouse(afx::HWND ours, int position)
{
    ::HWND combo = Native(ours);
    ASSERT_TRUE(TakesInput(combo));
    // A click on a drop-down list opens it.
    PostClick(combo, CentreOf(combo));
    ProcessEvents();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    const ::HWND dropDown = info.hwndList;
    ASSERT_TRUE(PumpUntil(*this, [dropDown] { return ::IsWindowVisible(dropDown) != FALSE; }))
        << "the list did not drop down";
    // Scrolled into view as the wheel would, then clicked.
    ::RECT item{};
    ::RECT client{};
    ::GetClientRect(dropDown, &client);
    ::SendMessageW(dropDown, LB_GETITEMRECT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item));
    if (item.top < client.top || item.bottom > client.bottom) {
        ::SendMessageW(dropDown, LB_SETTOPINDEX, static_cast<WPARAM>(position), 0);
        ::SendMessageW(dropDown, LB_GETITEMRECT, static_cast<WPARAM>(position),
                       reinterpret_cast<LPARAM>(&item));
    }
    PostClick(dropDown, ClientPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
    ProcessEvents();
    ASSERT_TRUE(PumpUntil(*this, [dropDown] { return !::IsWindowVisible(dropDown); }))
        << "the list did not close";
}

void Win32Harness::PressCloseBox(afx::HWND ours)
{
    // What the caption's close box sends once clicked, with the point of the click.
    ::HWND dialog = Native(ours);
    if (TakesInput(dialog)) {
        ::RECT frame{};
        ::GetWindowRect(dialog, &frame);
        const int inset = ::GetSystemMetrics(SM_CYCAPTION) / 2;
        ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE,
                       MAKELPARAM(frame.right - inset - ::GetSystemMetrics(SM_CXFRAME), frame.top + inset));
    }
    ProcessEvents();
}

void Win32Harness::Activate(afx::HWND ours)
{
    ::HWND window = Native(ours);
    ::SetActiveWindow(window);
    EXPECT_TRUE(PumpUntil(*this, [window] { return ::GetActiveWindow() == window; }))
        << "window did not become active: " << TextOf(window);
}

afx::HWND Win32Harness::ActiveWindow() const
{
    return Ours(::GetActiveWindow());
}

std::string Win32Harness::ToolTip(afx::HWND ours) const
{
    // The tooltip control the backend made for the control's dialog, which
    // owns it; the control's tool is named by the control on the dialog.
    ::HWND control = Native(ours);
    ::HWND dialog = ::GetParent(control);
    for (::HWND window : ThreadWindows()) {
        if (!HasClass(window, TOOLTIPS_CLASSW) || ::GetWindow(window, GW_OWNER) != dialog ||
            ::SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0) == 0) {
            continue;
        }
        wchar_t text[256] = {};
        TTTOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = dialog;
        info.uId = reinterpret_cast<UINT_PTR>(control);
        info.lpszText = text;
        ::SendMessageW(window, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
        return Utf8Text(text);
    }
    return {};
}

std::vector<std::string> Win32Harness::ChooseFromSystemMenu(afx::HWND dialog, char mnemonic)
{
    m_state->menuItems.clear();
    m_state->menuOpened = false;
    m_state->menuMnemonic = mnemonic;
    // Alt+Space opens the system menu; the menu hook presses the mnemonic.
    PressKey(dialog, Key::Space, Modifier::Alt);
    EXPECT_TRUE(m_state->menuOpened) << "the system menu did not open";
    m_state->menuMnemonic = 0;
    return m_state->menuItems;
}

const std::vector<SeenMessageBox>& Win32Harness::MessageBoxesSeen() const
{
    return m_state->seen;
}

void Win32Harness::KeepMessageBoxesOpen(bool keep)
{
    m_state->keepOpen = keep;
}

void Win32Harness::DismissMessageBox(afx::HWND box)
{
    std::vector<::HWND> buttons;
    for (::HWND control : ChildrenOf(Native(box))) {
        if (HasClass(control, L"Button") && IsShown(control)) {
            buttons.push_back(control);
        }
    }
    ASSERT_EQ(buttons.size(), 1u);
    Click(Ours(buttons.front()));
}

CapturedImage Win32Harness::Capture(afx::HWND ours)
{
    CapturedImage captured;
    ::HWND window = Native(ours);
    ::RECT client{};
    if (!::IsWindow(window) || !::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) {
        return captured;
    }
    ::UpdateWindow(::GetAncestor(window, GA_ROOT));
    ProcessEvents();
    captured.width = client.right;
    captured.height = client.bottom;
    // Copied from the window's own device context into a top-down 32-bit DIB.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = captured.width;
    info.bmiHeader.biHeight = -captured.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::HDC screen = ::GetDC(window);
    ::HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, captured.width, captured.height, screen, 0, 0, SRCCOPY);
        ::GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        const std::size_t count =
            static_cast<std::size_t>(captured.width) * static_cast<std::size_t>(captured.height);
        for (std::size_t i = 0; i < count; ++i) {
            // A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
            const std::uint32_t pixel = pixels[i];
            captured.pixels.push_back(((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16));
        }
        ::SelectObject(memory, old);
    } else {
        captured = {};
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(window, screen);
    return captured;
}

afx::LRESULT Win32Harness::SendAsSystem(afx::HWND window, afx::UINT message, afx::WPARAM wParam,
                                        afx::LPARAM lParam)
{
    return ::SendMessageW(Native(window), message, wParam, lParam);
}
