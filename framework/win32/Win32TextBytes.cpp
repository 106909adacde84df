// The standard handling of what the framework sends a window, and the bytes
// behind its texts: the framework's texts are bytes, the system's are wide,
// and each window and list item keeps the bytes it was given so that they
// come back as they went in.

#include "framework/win32/Win32Backend.h"

#include "framework/TextMessages.h"
#include "framework/win32/Win32Text.h"

#include "framework/win32/Win32BackendState.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsComboBox(::HWND hWnd)
{
    wchar_t name[16] = {};
    ::GetClassNameW(hWnd, name, 16);
    return ::lstrcmpiW(name, L"ComboBox") == 0;
}

bool IsReadOnlyBox(::HWND hWnd)
{
    wchar_t name[16] = {};
    ::GetClassNameW(hWnd, name, 16);
    return ::lstrcmpiW(name, L"Edit") == 0 && (::GetWindowLongW(hWnd, GWL_STYLE) & ES_READONLY) != 0;
}

// Whether `text` is wider than the room box `hWnd` has for it, in its font.
bool IsClipped(::HWND hWnd, const std::wstring& text)
{
    ::RECT room{};
    ::SendMessageW(hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    ::HDC dc = ::GetDC(hWnd);
    if (dc == nullptr) {
        return false;
    }
    const auto font = reinterpret_cast<::HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
    const ::HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    ::SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    if (old != nullptr) {
        ::SelectObject(dc, old);
    }
    ::ReleaseDC(hWnd, dc);
    return extent.cx > room.right - room.left;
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
        const LRESULT result = standard(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        // A read-only box cut short can still be read whole, as a tooltip.
        if (!dialog && IsReadOnlyBox(hWnd)) {
            const bool clipped = IsClipped(hWnd, wide);
            // A dialog without tooltips has none to take away: the common
            // controls wait until a tooltip is needed.
            if (clipped || m_state->toolTips.count(::GetParent(hWnd)) != 0) {
                SetToolTip(ours, clipped ? std::string(bytes) : std::string());
            }
        }
        return result;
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
