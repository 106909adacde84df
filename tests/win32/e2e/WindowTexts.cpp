/*
 * Reads the texts of windows, controls and list items through user32 calls, and turns data file
 * bytes into the UTF-16 text to compare them with. The readers of window, control and list texts
 * ask for a length, allocate one unit more for the terminating null, then shrink the string to the
 * count the copying call reports. Child windows are gathered by callbacks that get the caller's
 * vector through their LPARAM.
 */
#include "WindowTexts.h"

#include "text/DisplayText.h"

std::wstring ClassName(HWND hWnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hWnd, name, 64);
    return name;
}

std::wstring WindowText(HWND hWnd)
{
    // For a window of another process this yields the caption the system keeps, without sending
    // that window a message, so an edit control's current content needs ControlText instead.
    const int length = GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hWnd, text.data(), length + 1)));
    return text;
}

std::wstring ControlText(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    // A control that does not exist gives length 0 and no copied characters, so it reads as empty
    // text.
    const auto length = static_cast<int>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(GetDlgItemTextW(dialog, id, text.data(), length + 1));
    return text;
}

std::vector<std::wstring> ListItems(HWND list)
{
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_ERR is -1; clamping it to 0 keeps the buffer at one unit instead of a huge size.
        const auto length = static_cast<int>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0));
        std::wstring item(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        const auto copied = SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        // A failed copy still adds an empty item, so positions stay in step with the list's own.
        item.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        items.push_back(item);
    }
    return items;
}

namespace {

BOOL CALLBACK CollectButton(HWND hWnd, LPARAM context)
{
    // Check boxes, radio buttons and group boxes are of class "Button" too; only the type bits
    // tell them from push buttons.
    const auto style = GetWindowLongW(hWnd, GWL_STYLE) & BS_TYPEMASK;
    if (ClassName(hWnd) == L"Button" && (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON)) {
        reinterpret_cast<std::vector<std::wstring>*>(context)->push_back(WindowText(hWnd));
    }
    return TRUE;
}

BOOL CALLBACK CollectText(HWND hWnd, LPARAM context)
{
    reinterpret_cast<std::vector<std::wstring>*>(context)->push_back(WindowText(hWnd));
    return TRUE;
}

}  // namespace

std::vector<std::wstring> ChildTexts(HWND parent)
{
    std::vector<std::wstring> texts;
    // The enumeration also descends into children of children.
    EnumChildWindows(parent, &CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

std::vector<std::wstring> ButtonTexts(HWND dialog)
{
    std::vector<std::wstring> texts;
    EnumChildWindows(dialog, &CollectButton, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

std::wstring Shown(std::string_view bytes)
{
    std::wstring wide;
    for (const char32_t c : DecodeForDisplay(bytes)) {
        if (c < 0x10000) {
            wide.push_back(static_cast<wchar_t>(c));
        } else {
            // Beyond U+FFFF a surrogate pair is needed: U+1D11E leaves 0xD11E, whose upper bits
            // 0x34 give 0xD834 and lower bits 0x11E give 0xDD1E.
            wide.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            wide.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return wide;
}
