#include "framework/win32/Win32Backend.h"

#include "framework/Afx.h"
#include "framework/DialogResourceBytes.h"
#include "framework/TextMessages.h"
#include "framework/win32/Win32Text.h"

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include <initguid.h>  // the accessibility GUIDs are defined in this file

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace {

Win32Backend* g_current = nullptr;

::HWND Native(afx::HWND hWnd)
{
    return reinterpret_cast<::HWND>(hWnd);
}
afx::HWND Ours(::HWND hWnd)
{
    return reinterpret_cast<afx::HWND>(hWnd);
}
::HICON Native(afx::HICON hIcon)
{
    return reinterpret_cast<::HICON>(hIcon);
}
afx::HICON Ours(::HICON hIcon)
{
    return reinterpret_cast<afx::HICON>(hIcon);
}
::HMENU Native(afx::HMENU hMenu)
{
    return reinterpret_cast<::HMENU>(hMenu);
}
::HDC Native(afx::HDC hDC)
{
    return reinterpret_cast<::HDC>(hDC);
}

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

bool IsComboBox(::HWND hWnd)
{
    wchar_t name[16] = {};
    ::GetClassNameW(hWnd, name, 16);
    return ::lstrcmpiW(name, L"ComboBox") == 0;
}

std::wstring WindowTextOf(::HWND hWnd)
{
    const auto length = static_cast<int>(::SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        ::SendMessageW(hWnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(copied, text.size() - 1));
    // A picture made from a template keeps its resource number as its "text"
    // (0xFFFF, then the number): that is no text a user ever sees.
    if (!text.empty() && text.front() == L'\xFFFF') {
        text.clear();
    }
    return text;
}

std::wstring ItemTextOf(::HWND combo, int index)
{
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

// The image of an .ico file closest to `size` pixels square, as the icon
// resource bytes CreateIconFromResourceEx takes (the file's directory names
// where each image lies).
std::span<const std::uint8_t> IcoImage(std::span<const std::uint8_t> file, int size)
{
    auto word = [&file](std::size_t at) { return static_cast<unsigned>(file[at] | (file[at + 1] << 8)); };
    auto dword = [&](std::size_t at) { return word(at) | (word(at + 2) << 16); };
    if (file.size() < 6 || word(0) != 0 || word(2) != 1) {
        return {};
    }
    const unsigned count = word(4);
    std::span<const std::uint8_t> best;
    int bestScore = -1;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        if (entry + 16 > file.size()) {
            break;
        }
        const int width = file[entry] == 0 ? 256 : file[entry];
        const unsigned bits = word(entry + 6);
        const std::size_t length = dword(entry + 8);
        const std::size_t offset = dword(entry + 12);
        if (offset > file.size() || length > file.size() - offset) {
            continue;
        }
        // The exact size first, then the larger ones (scaled down), then the
        // rest; more colours win among equals.
        const int sizeScore = width == size ? 3000 : width > size ? 2000 - width : 1000 + width;
        const int score = sizeScore * 64 + static_cast<int>(std::min(bits, 63u));
        if (score > bestScore) {
            bestScore = score;
            best = file.subspan(offset, length);
        }
    }
    return best;
}

// A bitmap made from the bytes of a .bmp file, or null.
HBITMAP BitmapFromFile(std::span<const std::uint8_t> file)
{
    if (file.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || file[0] != 'B' ||
        file[1] != 'M') {
        return nullptr;
    }
    BITMAPFILEHEADER header;
    std::memcpy(&header, file.data(), sizeof header);
    if (header.bfOffBits >= file.size()) {
        return nullptr;
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + sizeof(BITMAPFILEHEADER));
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        return bitmap;
    }
    BITMAP shape{};
    ::GetObjectW(bitmap, sizeof shape, &shape);
    const std::size_t size =
        static_cast<std::size_t>(shape.bmWidthBytes) * static_cast<std::size_t>(shape.bmHeight);
    std::memcpy(bits, file.data() + header.bfOffBits, std::min(size, file.size() - header.bfOffBits));
    return bitmap;
}

// The dialog template's bytes as the dialog manager takes them, shown only
// once the framework says so.
void MakeHidden(std::vector<std::uint8_t>& bytes)
{
    const bool extended = bytes.size() >= 16 && bytes[2] == 0xFF && bytes[3] == 0xFF;
    const std::size_t styleAt = extended ? 12 : 0;
    if (bytes.size() >= styleAt + 4) {
        bytes[styleAt + 3] &= static_cast<std::uint8_t>(~(WS_VISIBLE >> 24));
    }
}

using ItemBytesMap = std::map<::HWND, std::vector<std::string>>;

// The bytes of item `index` of list `combo`.
std::string ItemBytes(const ItemBytesMap& itemBytes, ::HWND combo, int index)
{
    const std::wstring shown = ItemTextOf(combo, index);
    const auto number =
        static_cast<std::size_t>(::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    const auto found = itemBytes.find(combo);
    const std::string* given = found != itemBytes.end() && number >= 1 && number <= found->second.size()
                                   ? &found->second[number - 1]
                                   : nullptr;
    return BytesShown(shown, given);
}

}  // namespace

struct Win32Backend::State {
    afx::MessageDispatcher dispatcher = nullptr;

    // A message the framework handed to the standard handling: the dialog
    // procedure lets it through to DefDlgProc, once.
    struct PassThrough {
        ::HWND hWnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool used;
    };
    std::vector<PassThrough> passThrough;

    // The messages the dialog procedure is handing to the framework, newest last.
    struct InFlight {
        ::HWND hWnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<InFlight> inFlight;

    struct ModalRun {
        ::HWND hWnd;
        bool ended;
        int result;
    };
    std::vector<ModalRun> modalRuns;

    // The bytes behind each window's text and each list item's text.
    std::map<::HWND, std::string> textBytes;
    ItemBytesMap itemBytes;

    // Icons by their big image, with the small image of the same file.
    std::map<::HICON, ::HICON> smallIcons;
    std::map<::HDC, PAINTSTRUCT> paints;
    // Pictures set on the controls of each dialog, freed with it.
    std::map<::HWND, std::vector<HBITMAP>> bitmaps;

    IAccPropServices* accessibility = nullptr;
    bool accessibilityAsked = false;
    bool comStarted = false;
    bool namesAnnotated = false;
    // The controls of each dialog that carry annotations, cleared with it.
    std::map<::HWND, std::vector<::HWND>> annotated;

    void RememberAnnotated(::HWND dialog, ::HWND control)
    {
        std::vector<::HWND>& controls = annotated[dialog];
        if (std::find(controls.begin(), controls.end(), control) == controls.end()) {
            controls.push_back(control);
        }
    }

    // Each dialog's shortcuts, and the tooltip control that serves its
    // controls; both go with the dialog.
    std::map<::HWND, HACCEL> accelerators;
    std::map<::HWND, ::HWND> toolTips;
    bool commonControlsReady = false;

    // The dialog `hWnd` goes: what was kept for it and its controls goes
    // too, whether it was destroyed itself or along with its owner.
    void ForgetControls(::HWND hWnd)
    {
        if (accessibility != nullptr) {
            static const MSAAPROPID kAnnotations[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
            for (::HWND control : annotated[hWnd]) {
                accessibility->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, kAnnotations,
                                              static_cast<int>(std::size(kAnnotations)));
            }
        }
        annotated.erase(hWnd);
        std::erase_if(textBytes, [hWnd](const auto& entry) {
            return entry.first == hWnd || ::IsChild(hWnd, entry.first);
        });
        std::erase_if(itemBytes, [hWnd](const auto& entry) { return ::IsChild(hWnd, entry.first); });
        DropAccelerators(hWnd);
        toolTips.erase(hWnd);
    }
    // Once its controls are gone, their pictures can go.
    void ForgetPictures(::HWND hWnd)
    {
        for (HBITMAP bitmap : bitmaps[hWnd]) {
            ::DeleteObject(bitmap);
        }
        bitmaps.erase(hWnd);
    }
    void DropAccelerators(::HWND hWnd)
    {
        if (const auto found = accelerators.find(hWnd); found != accelerators.end()) {
            ::DestroyAcceleratorTable(found->second);
            accelerators.erase(found);
        }
    }

    // The service that takes accessible names, with COM started for it on
    // first use: a process that names or describes no control loads neither.
    IAccPropServices* Accessibility()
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

    ModalRun* FindRun(::HWND hWnd)
    {
        for (auto it = modalRuns.rbegin(); it != modalRuns.rend(); ++it) {
            if (it->hWnd == hWnd) {
                return &*it;
            }
        }
        return nullptr;
    }
};

Win32Backend::Win32Backend() : m_state(std::make_unique<State>())
{
    g_current = this;
}

Win32Backend::~Win32Backend()
{
    if (m_state->accessibility != nullptr) {
        m_state->accessibility->Release();
    }
    for (auto& [big, small] : m_state->smallIcons) {
        ::DestroyIcon(small);
        ::DestroyIcon(big);
    }
    if (m_state->comStarted) {
        ::CoUninitialize();
    }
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

afx::HWND Win32Backend::CreateDialogWindow(const afx::DialogTemplate& tmpl, afx::HWND owner,
                                           const afx::ResourceSource& resources, afx::LPARAM initParam)
{
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    std::vector<std::uint8_t> bytes;
    bool fromModule = false;
    if (HRSRC found =
            ::FindResourceW(module, MAKEINTRESOURCEW(tmpl.id), MAKEINTRESOURCEW(5) /* RT_DIALOG */)) {
        HGLOBAL loaded = ::LoadResource(module, found);
        const auto* data = static_cast<const std::uint8_t*>(::LockResource(loaded));
        const DWORD size = ::SizeofResource(module, found);
        if (data != nullptr && size != 0) {
            bytes.assign(data, data + size);
            fromModule = true;
        }
    }
    if (!fromModule) {
        // No resource in this executable (the backend's own tests): the same
        // bytes the resource compiler would have stored.
        bytes = afx::DialogResourceBytes(tmpl);
    }
    MakeHidden(bytes);

    const ::HWND activeBefore = ::GetActiveWindow();
    const ::HWND focusBefore = ::GetFocus();
    ::HWND hWnd = ::CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                               Native(owner), &DialogProcedure, initParam);
    if (hWnd == nullptr) {
        return nullptr;
    }
    // The dialog manager gives the new dialog's first control the focus, and
    // with it the activation, while the dialog is still hidden. A window that
    // still takes input (the owner of a modeless dialog) gets both back: the
    // new one takes them when it is shown, unless it is shown without.
    if (::GetActiveWindow() == hWnd && !::IsWindowVisible(hWnd) && activeBefore != nullptr &&
        activeBefore != hWnd && ::IsWindowVisible(activeBefore) && ::IsWindowEnabled(activeBefore)) {
        ::SetActiveWindow(activeBefore);
        if (focusBefore != nullptr && ::IsWindow(focusBefore)) {
            ::SetFocus(focusBefore);
        }
    }

    // A picture finds its bitmap in the module; built in memory, the
    // template's pictures are set from the program's resources instead.
    ::HWND child = ::GetWindow(hWnd, GW_CHILD);
    std::vector<::HWND> children;
    for (; child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    const bool matchesTemplate = children.size() == tmpl.items.size();
    for (std::size_t i = 0; matchesTemplate && i < children.size(); ++i) {
        const afx::DialogItemTemplate& item = tmpl.items[i];
        if (item.kind == afx::ControlKind::Static && (item.style & SS_TYPEMASK) == SS_BITMAP &&
            ::SendMessageW(children[i], STM_GETIMAGE, IMAGE_BITMAP, 0) == 0) {
            if (HBITMAP bitmap = BitmapFromFile(resources.FindBitmap(item.imageId))) {
                ::SendMessageW(children[i], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
                m_state->bitmaps[hWnd].push_back(bitmap);
            }
        }
    }

    // Accessible names, where the system's accessibility layer takes them.
    bool allNamed = matchesTemplate;
    for (std::size_t i = 0; matchesTemplate && i < children.size(); ++i) {
        const std::string_view name = tmpl.items[i].accessibleName;
        if (name.empty()) {
            continue;
        }
        const std::wstring wide = WideText(name);
        IAccPropServices* services = m_state->Accessibility();
        const bool named =
            services != nullptr && SUCCEEDED(services->SetHwndPropStr(children[i], OBJID_CLIENT, CHILDID_SELF,
                                                                      PROPID_ACC_NAME, wide.c_str()));
        if (named) {
            m_state->RememberAnnotated(hWnd, children[i]);
        }
        allNamed = allNamed && named;
    }
    m_state->namesAnnotated = allNamed;
    return Ours(hWnd);
}

void Win32Backend::DestroyWindow(afx::HWND ours)
{
    ::HWND hWnd = Native(ours);
    if (!::IsWindow(hWnd)) {
        return;
    }
    ::HWND owner = ::GetWindow(hWnd, GW_OWNER);
    const bool wasActive = ::GetActiveWindow() == hWnd || !::IsWindowVisible(hWnd);
    // The system destroys the windows it owns first; what was kept for each
    // goes as it is told of its going (DialogMessage).
    ::DestroyWindow(hWnd);
    // The owner, enabled again, takes over as the active window.
    if (wasActive && owner != nullptr && ::IsWindowVisible(owner) && ::IsWindowEnabled(owner)) {
        ::SetActiveWindow(owner);
    }
}

int Win32Backend::RunModalLoop(afx::HWND ours)
{
    ::HWND hWnd = Native(ours);
    if (!::IsWindow(hWnd)) {
        return -1;
    }
    m_state->modalRuns.push_back({hWnd, false, -1});
    ::ShowWindow(hWnd, SW_SHOWNORMAL);
    ::UpdateWindow(hWnd);
    MSG msg{};
    for (;;) {
        State::ModalRun* run = m_state->FindRun(hWnd);
        if (run == nullptr || run->ended || !::IsWindow(hWnd)) {
            break;
        }
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) {
            break;
        }
        if (got == 0) {
            // A quit request belongs to the outermost loop: pass it on.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    State::ModalRun* run = m_state->FindRun(hWnd);
    const int result = run != nullptr ? run->result : -1;
    std::erase_if(m_state->modalRuns, [hWnd](const State::ModalRun& r) { return r.hWnd == hWnd; });
    return result;
}

bool Win32Backend::PreTranslateMessage(MSG* msg)
{
    // The dialog the message is for, modal or not, whichever loop runs.
    ::HWND dialog = msg->hwnd != nullptr ? ::GetAncestor(msg->hwnd, GA_ROOT) : nullptr;
    if (!IsOurDialog(dialog) || !::IsWindowEnabled(dialog)) {
        return false;
    }
    // Shortcuts first, so that no control (a drop-down list's arrow keys and
    // letters, say) takes them.
    if (const auto found = m_state->accelerators.find(dialog);
        found != m_state->accelerators.end() && ::TranslateAcceleratorW(dialog, found->second, msg)) {
        return true;
    }
    return ::IsDialogMessageW(dialog, msg) != FALSE;
}

void Win32Backend::EndModalLoop(afx::HWND ours, int result)
{
    if (State::ModalRun* run = m_state->FindRun(Native(ours))) {
        run->ended = true;
        run->result = result;
        // Wakes the loop should it be waiting for a message.
        ::PostMessageW(Native(ours), WM_NULL, 0, 0);
    }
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
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(::MonitorFromWindow(Native(hWnd), MONITOR_DEFAULTTONEAREST), &info)) {
        return {};
    }
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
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

afx::LRESULT Win32Backend::DefWindowProc(afx::HWND ours, afx::UINT message, afx::WPARAM wParam,
                                         afx::LPARAM lParam)
{
    ::HWND hWnd = Native(ours);
    if (!::IsWindow(hWnd)) {
        return 0;
    }
    const bool dialog = IsOurDialog(hWnd);
    // DefDlgProc, with the dialog procedure stepping aside for this message.
    auto standard = [this, hWnd, dialog](UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (!dialog) {
            return ::SendMessageW(hWnd, msg, w, l);
        }
        m_state->passThrough.push_back({hWnd, msg, w, l, false});
        const LRESULT result = ::DefDlgProcW(hWnd, msg, w, l);
        m_state->passThrough.pop_back();
        return result;
    };

    // A message the system sent: its parameters are the system's own.
    if (!m_state->inFlight.empty()) {
        const State::InFlight& top = m_state->inFlight.back();
        if (top.hWnd == hWnd && top.message == message && top.wParam == wParam && top.lParam == lParam) {
            return standard(message, wParam, lParam);
        }
    }

    // One the framework sent: its texts are bytes.
    switch (message) {
    case WM_SETTEXT: {
        const char* bytes = afx::TextParameter(lParam);
        m_state->textBytes[hWnd] = bytes;
        const std::wstring wide = WideText(bytes);
        return standard(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    case WM_GETTEXTLENGTH:
    case WM_GETTEXT: {
        std::string bytes;
        if (!dialog && IsComboBox(hWnd)) {
            const auto selected = static_cast<int>(::SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
            bytes = selected >= 0 ? ItemBytes(m_state->itemBytes, hWnd, selected) : std::string();
        } else {
            const auto given = m_state->textBytes.find(hWnd);
            bytes =
                BytesShown(WindowTextOf(hWnd), given != m_state->textBytes.end() ? &given->second : nullptr);
        }
        return message == WM_GETTEXTLENGTH ? static_cast<LRESULT>(bytes.size())
                                           : afx::CopyText(bytes, wParam, lParam);
    }
    case CB_ADDSTRING: {
        const char* bytes = afx::TextParameter(lParam);
        const std::wstring wide = WideText(bytes);
        const LRESULT index = standard(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        if (index >= 0) {
            // The item's data numbers its bytes, which follow it wherever the
            // list puts it.
            std::vector<std::string>& items = m_state->itemBytes[hWnd];
            items.emplace_back(bytes);
            standard(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(items.size()));
        }
        return index;
    }
    case CB_GETLBTEXTLEN:
    case CB_GETLBTEXT: {
        const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
        if (index < 0 || index >= static_cast<int>(::SendMessageW(hWnd, CB_GETCOUNT, 0, 0))) {
            return CB_ERR;
        }
        const std::string bytes = ItemBytes(m_state->itemBytes, hWnd, index);
        if (message == CB_GETLBTEXT && lParam != 0) {
            std::memcpy(reinterpret_cast<char*>(lParam), bytes.c_str(), bytes.size() + 1);
        }
        return static_cast<LRESULT>(bytes.size());
    }
    case WM_SETICON: {
        // One handle stands for both images of the program's icon.
        auto icon = reinterpret_cast<::HICON>(lParam);
        if (wParam == ICON_SMALL) {
            icon = Native(SmallIconOf(Ours(icon)));
        }
        const auto previous =
            reinterpret_cast<::HICON>(standard(WM_SETICON, wParam, reinterpret_cast<LPARAM>(icon)));
        for (const auto& [big, small] : m_state->smallIcons) {
            if (small == previous) {
                return reinterpret_cast<LRESULT>(big);
            }
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return standard(message, wParam, lParam);
    }
}

int Win32Backend::MessageBox(afx::HWND owner, const std::string& text, const std::string& caption,
                             afx::UINT type)
{
    const std::wstring wideText = WideText(text);
    const std::wstring wideCaption = WideText(caption);
    return ::MessageBoxW(Native(owner), wideText.c_str(), wideCaption.c_str(), type);
}

afx::HICON Win32Backend::CreateIconFromFile(std::span<const std::uint8_t> icoFile)
{
    auto make = [icoFile](int size) -> ::HICON {
        const std::span<const std::uint8_t> image = IcoImage(icoFile, size);
        if (image.empty()) {
            return nullptr;
        }
        return ::CreateIconFromResourceEx(const_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                                          TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
    };
    ::HICON big = make(::GetSystemMetrics(SM_CXICON));
    if (big == nullptr) {
        return nullptr;
    }
    ::HICON small = make(::GetSystemMetrics(SM_CXSMICON));
    m_state->smallIcons[big] = small != nullptr ? small : big;
    return Ours(big);
}

afx::HICON Win32Backend::SmallIconOf(afx::HICON hIcon) const
{
    const auto found = m_state->smallIcons.find(Native(hIcon));
    return found != m_state->smallIcons.end() ? Ours(found->second) : hIcon;
}

bool Win32Backend::AccessibleNamesAnnotated() const
{
    return m_state->namesAnnotated;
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

void Win32Backend::SetShortcuts(afx::HWND ours, std::span<const Shortcut> shortcuts)
{
    ::HWND dialog = Native(ours);
    if (!IsOurDialog(dialog)) {
        return;
    }
    m_state->DropAccelerators(dialog);
    std::vector<ACCEL> table;
    for (const Shortcut& shortcut : shortcuts) {
        BYTE flags = FVIRTKEY;
        flags |= shortcut.control ? FCONTROL : 0;
        flags |= shortcut.shift ? FSHIFT : 0;
        flags |= shortcut.alt ? FALT : 0;
        table.push_back({flags, static_cast<WORD>(shortcut.key), static_cast<WORD>(shortcut.command)});
    }
    if (table.empty()) {
        return;
    }
    if (HACCEL accelerators = ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()))) {
        m_state->accelerators[dialog] = accelerators;
    }
}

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
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
        m_state->commonControlsReady = ::InitCommonControlsEx(&classes) != FALSE;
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
