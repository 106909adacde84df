#include "framework/Wnd.h"

#include "framework/Afx.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace afx {

namespace {

// The wrappers bound to windows, by handle.
std::map<HWND, CWnd*>& PermanentMap()
{
    // The pointers are borrowed: Attach adds an entry, and Detach, which the destructor also
    // calls, removes it, so an entry does not outlive its wrapper.
    static std::map<HWND, CWnd*> map;
    return map;
}

// Stand-in wrappers that GetDlgItem made for controls without a wrapper of
// their own, with the dialog each belongs to.
struct TemporaryWrapper {
    HWND dialog = nullptr;
    // Held by pointer so that the CWnd* given out by GetDlgItem stays valid when the vector grows
    // and moves its elements.
    std::unique_ptr<CWnd> wnd;
};

std::vector<TemporaryWrapper>& TemporaryWrappers()
{
    static std::vector<TemporaryWrapper> wrappers;
    return wrappers;
}

std::map<HMENU, std::unique_ptr<CMenu>>& MenuWrappers()
{
    static std::map<HMENU, std::unique_ptr<CMenu>> menus;
    return menus;
}

// A window's text, read through `send` (a window's or a dialog item's).
template <typename Send>
std::string TextThrough(Send send)
{
    // A negative answer counts as no text. For a text of 3 characters the buffer gets 4, since
    // WM_GETTEXT is told the room including the terminator; the answer 3 then trims the terminator
    // off again.
    const auto length = static_cast<std::size_t>(std::max<LRESULT>(0, send(WM_GETTEXTLENGTH, 0, 0)));
    std::string text(length + 1, '\0');
    const LRESULT copied = send(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The count is clamped to the length asked for first, so an error value or a larger answer can
    // neither wrap round nor lengthen the string.
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, static_cast<LRESULT>(length))));
    return text;
}

template <typename Send>
void SetTextThrough(Send send, const std::string& text)
{
    // A window given the text it already shows is drawn again all the same
    // (USER32 does so), and a label set on every pick flickers for nothing.
    // Compared with its text as it is now, typing included, so that a box
    // the user has changed still takes the text.
    if (TextThrough(send) == text) {
        return;
    }
    send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

// The virtual call finds the table of the object's real class, while the static GetThisMessageMap
// names one class's table and serves as the base link of the class derived from it.
const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The null base ends the walk in FindMessageEntry, so each chain that links down to this class
    // stops here.
    static const MessageMap map{nullptr, {}};
    return &map;
}

// Leaves `result` untouched when it returns false, so the caller has to supply a value of its own.
bool CCmdTarget::DispatchToHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const MessageEntry* entry = FindMessageEntry(GetMessageMap(), message, wParam, lParam);
    if (entry == nullptr) {
        return false;
    }
    *result = entry->thunk(*this, *entry, wParam, lParam);
    return true;
}

const MessageEntry* FindMessageEntry(const MessageMap* map, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The derived table is searched before its base, and entries in their listed order; the first
    // match wins, so a derived handler hides a base one for the same message. The link is a
    // function, called only when the walk gets that far.
    for (; map != nullptr; map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageEntry& entry : map->entries) {
            if (entry.Matches(message, wParam, lParam)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// Only unbinds the wrapper; the window itself is not destroyed with it.
CWnd::~CWnd()
{
    Detach();
}

const MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CWnd::GetThisMessageMap()
{
    static const MessageMap map{&CCmdTarget::GetThisMessageMap, {}};
    return &map;
}

BOOL CWnd::Attach(HWND hWnd)
{
    // Binding is one to one: a null handle, a wrapper that already holds a window and a window
    // that already has a wrapper are each refused, with nothing changed.
    if (hWnd == nullptr || m_hWnd != nullptr || PermanentMap().contains(hWnd)) {
        return FALSE;
    }
    PermanentMap()[hWnd] = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto found = PermanentMap().find(hWnd);
        if (found != PermanentMap().end() && found->second == this) {
            PermanentMap().erase(found);
        }
    }
    m_hWnd = nullptr;
    return hWnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto found = PermanentMap().find(hWnd);
    return found != PermanentMap().end() ? found->second : nullptr;
}

void AfxDropTemporaryWrappers(HWND hDlg)
{
    // The dialog's own wrappers stay objects of their owner; they only let go
    // of windows that are about to disappear.
    WindowBackend* backend = AfxGetBackend();
    if (backend != nullptr) {
        // Detach erases from the map being walked, which would invalidate the loop's iterator, so
        // the wrappers are collected first and detached afterwards.
        std::vector<CWnd*> bound;
        for (const auto& [hWnd, wnd] : PermanentMap()) {
            if (backend->GetParent(hWnd) == hDlg) {
                bound.push_back(wnd);
            }
        }
        for (CWnd* wnd : bound) {
            wnd->Detach();
        }
    }
    auto& temporaries = TemporaryWrappers();
    std::erase_if(temporaries, [hDlg](const TemporaryWrapper& t) { return t.dialog == hDlg; });
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || m_hWnd == nullptr) {
        return 0;
    }
    HWND control = backend->GetDlgItem(m_hWnd, id);
    return control != nullptr ? AfxSendMessage(control, message, wParam, lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers may send further messages; Default() must still see its own.
    const CurrentMessage saved = m_current;
    // If a WM_COMMAND handler calls SetWindowText, the nested WM_GETTEXTLENGTH takes this place
    // for a while; restoring `saved` lets a later Default() pass on WM_COMMAND again.
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    // Must come before OnWindowGoing, since writing a member after that could touch a deleted
    // object.
    m_current = saved;
    // Last: PostNcDestroy may delete this object.
    OnWindowGoing(message);
    return result;
}

void CWnd::OnWindowGoing(UINT message)
{
    if (message == WM_DESTROY) {
        // The controls are still there to be told from other windows' ones.
        AfxDropTemporaryWrappers(m_hWnd);
    } else if (message == WM_NCDESTROY) {
        // Unbinds first, so that PostNcDestroy finds the wrapper free to be deleted or attached
        // anew.
        Detach();
        PostNcDestroy();
    }
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return DispatchToHandler(message, wParam, lParam, result) ? TRUE : FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || m_hWnd == nullptr) {
        return 0;
    }
    return backend->DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Meant for use inside a handler: it repeats the message with the parameters as they arrived, even
// if the handler changed its copies. Outside one, m_current is back at WM_NULL.
LRESULT CWnd::Default()
{
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

void CWnd::SetWindowText(const std::string& text)
{
    SetTextThrough(
        [this](UINT message, WPARAM wParam, LPARAM lParam) { return SendMessage(message, wParam, lParam); },
        text);
}

std::string CWnd::GetWindowText() const
{
    // SendMessage isn't const because WindowProc writes m_current, though it puts the old value
    // back before returning.
    auto* self = const_cast<CWnd*>(this);
    return TextThrough([self](UINT message, WPARAM wParam, LPARAM lParam) {
        return self->SendMessage(message, wParam, lParam);
    });
}

void CWnd::SetDlgItemText(int id, const std::string& text)
{
    SetTextThrough([this, id](UINT message, WPARAM wParam,
                              LPARAM lParam) { return SendDlgItemMessage(id, message, wParam, lParam); },
                   text);
}

void CWnd::SetAccessibleDescription(const std::string& text)
{
    // Goes straight to the backend, past the message table, and is silently dropped without a
    // backend or window; the calls down to Invalidate work the same way.
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hWnd != nullptr) {
        backend->SetAccessibleDescription(m_hWnd, text);
    }
}

void CWnd::AnnounceChange(const std::string& text)
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hWnd != nullptr) {
        backend->AnnounceChange(m_hWnd, text);
    }
}

void CWnd::SetToolTip(const std::string& text)
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hWnd != nullptr) {
        backend->SetToolTip(m_hWnd, text);
    }
}

void CWnd::Invalidate()
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hWnd != nullptr) {
        backend->InvalidateRect(m_hWnd);
    }
}

BOOL CWnd::DestroyWindow()
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || m_hWnd == nullptr) {
        return FALSE;
    }
    // Copied because the backend may deliver WM_NCDESTROY during the call, after which m_hWnd is
    // cleared or the whole object gone.
    const HWND hWnd = m_hWnd;
    backend->DestroyWindow(hWnd);
    // A backend that said nothing of the window's going: let go of it here.
    // (When it did, this object may be gone, and the map no longer names it.)
    if (FromHandlePermanent(hWnd) == this) {
        // The same steps, in the same order, as OnWindowGoing takes over its two messages.
        AfxDropTemporaryWrappers(hWnd);
        Detach();
        PostNcDestroy();
    }
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || m_hWnd == nullptr) {
        return nullptr;
    }
    HWND control = backend->GetDlgItem(m_hWnd, id);
    if (control == nullptr) {
        return nullptr;
    }
    if (CWnd* bound = FromHandlePermanent(control)) {
        return bound;
    }
    for (const TemporaryWrapper& t : TemporaryWrappers()) {
        if (t.wnd->m_hWnd == control) {
            return t.wnd.get();
        }
    }
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = control;  // not bound: messages go straight to the default handling
    CWnd* result = wrapper.get();
    // Filed under the dialog's handle, by which AfxDropTemporaryWrappers finds it when the dialog
    // goes.
    TemporaryWrappers().push_back({m_hWnd, std::move(wrapper)});
    return result;
}

int CWnd::GetDlgCtrlID() const
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr && m_hWnd != nullptr ? backend->GetDlgCtrlID(m_hWnd) : 0;
}

BOOL CWnd::IsIconic() const
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr && m_hWnd != nullptr && backend->IsIconic(m_hWnd);
}

void CWnd::GetClientRect(RECT* rect) const
{
    WindowBackend* backend = AfxGetBackend();
    *rect = backend != nullptr && m_hWnd != nullptr ? backend->GetClientRect(m_hWnd) : RECT{};
}

void CWnd::GetWindowRect(RECT* rect) const
{
    WindowBackend* backend = AfxGetBackend();
    *rect = backend != nullptr && m_hWnd != nullptr ? backend->GetWindowRect(m_hWnd) : RECT{};
}

CRect CWnd::GetWorkArea() const
{
    WindowBackend* backend = AfxGetBackend();
    // Without a backend or window the area is all zeros, the empty rectangle that stands for an
    // unknown work area.
    const RECT area = backend != nullptr && m_hWnd != nullptr ? backend->GetWorkArea(m_hWnd) : RECT{};
    return {area.left, area.top, area.right, area.bottom};
}

void CWnd::SetWindowPosition(int x, int y)
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hWnd != nullptr) {
        backend->MoveWindow(m_hWnd, POINT{x, y});
    }
}

BOOL CWnd::ShowWindow(int command)
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || m_hWnd == nullptr) {
        return FALSE;
    }
    // Read before the change, because the result tells the earlier state, not success: showing a
    // hidden window returns FALSE.
    const bool wasVisible = backend->IsWindowVisible(m_hWnd);
    backend->ShowWindow(m_hWnd, command);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr && m_hWnd != nullptr && backend->IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || m_hWnd == nullptr) {
        return FALSE;
    }
    // The result is whether the window was disabled before, so enabling a disabled window gives
    // TRUE, and FALSE means either already enabled or no window.
    const bool wasDisabled = !backend->IsWindowEnabled(m_hWnd);
    backend->EnableWindow(m_hWnd, enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr && m_hWnd != nullptr && backend->IsWindowEnabled(m_hWnd);
}

void CWnd::SetFocus()
{
    WindowBackend* backend = AfxGetBackend();
    if (backend != nullptr && m_hWnd != nullptr) {
        backend->SetFocus(m_hWnd);
    }
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || m_hWnd == nullptr) {
        return nullptr;
    }
    return CMenu::FromHandle(backend->GetSystemMenu(m_hWnd, revert != FALSE));
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    WindowBackend* backend = AfxGetBackend();
    // Only a backend is required; with no window the box is shown with a null owner. A null
    // caption falls back to the application's name, then to an empty title.
    if (backend == nullptr) {
        return 0;
    }
    const char* title = caption != nullptr ? caption : AfxGetAppName();
    return backend->MessageBox(m_hWnd, text != nullptr ? text : "", title != nullptr ? title : "", type);
}

int CComboBox::GetCurSel()
{
    // The cast keeps a negative answer negative, so CB_ERR (-1) for no selection reaches the
    // caller as -1.
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int position)
{
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(position)));
}

int CComboBox::GetCount()
{
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

int CComboBox::AddString(const char* text)
{
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

std::string CComboBox::GetLBText(int position)
{
    const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(position));
    // A negative length means there is no such item; the caller gets an empty string, the same as
    // for an item without text.
    if (length < 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

BOOL CComboBox::GetDroppedState()
{
    return SendMessage(CB_GETDROPPEDSTATE) != 0;
}

void CComboBox::ShowDropDown(BOOL show)
{
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show));
}

int CButton::GetCheck()
{
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int check)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CEdit::SetSel(int start, int end)
{
    // Negative values keep their sign through the casts, so the usual 0, -1 still selects the
    // whole text.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr) {
        return nullptr;
    }
    auto& menus = MenuWrappers();
    // Indexing inserts an empty pointer for a new handle, filled just below; a known handle gets
    // its earlier wrapper back.
    auto& wrapper = menus[hMenu];
    if (!wrapper) {
        wrapper = std::make_unique<CMenu>(hMenu);
    }
    return wrapper.get();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, const char* text)
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr && m_hMenu != nullptr && backend->AppendMenu(m_hMenu, flags, idNewItem, text);
}

int CMenu::GetMenuItemCount() const
{
    WindowBackend* backend = AfxGetBackend();
    // -1 means there is no menu or backend, as distinct from 0 for an empty menu.
    return backend != nullptr && m_hMenu != nullptr ? backend->GetMenuItemCount(m_hMenu) : -1;
}

// Keeps its own copy of the handle, so the destructor's EndPaint doesn't depend on `wnd` still
// existing or being bound.
CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr)
{
    WindowBackend* backend = AfxGetBackend();
    if (backend != nullptr && m_hWnd != nullptr) {
        m_hDC = backend->BeginPaint(m_hWnd);
    }
}

// Ends what the constructor began, so the object's scope has to span all the drawing.
CPaintDC::~CPaintDC()
{
    WindowBackend* backend = AfxGetBackend();
    if (backend != nullptr && m_hWnd != nullptr) {
        backend->EndPaint(m_hWnd, m_hDC);
    }
}

int GetSystemMetrics(int index)
{
    WindowBackend* backend = AfxGetBackend();
    return backend != nullptr ? backend->GetSystemMetrics(index) : 0;
}

}  // namespace afx
