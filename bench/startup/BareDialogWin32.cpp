// The floor of Fretlore.EXE's start-up: a plain Win32 modal dialog with the
// main window's 38 controls (the same kinds, places, texts, list items and
// font), from a dialog template made here in memory, reading no data file.
// The start-up benchmark times it against the program under Wine.

#include "bench/startup/MainWindowControls.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A dialog template in the plain (not extended) form, written word by word.
class TemplateWriter {
public:
    void Word(std::uint16_t word) { m_words.push_back(word); }
    void Dword(std::uint32_t dword)
    {
        Word(static_cast<std::uint16_t>(dword & 0xFFFF));
        Word(static_cast<std::uint16_t>(dword >> 16));
    }
    void Text(const std::wstring& text)
    {
        for (const wchar_t c : text)
            Word(static_cast<std::uint16_t>(c));
        Word(0);
    }
    // Every item starts on a double word.
    void AlignToDword()
    {
        if (m_words.size() % 2 != 0)
            Word(0);
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    std::vector<std::uint16_t> m_words;
};

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The predefined class atom and the style of a control of `kind`.
std::uint16_t ClassAtom(BareKind kind)
{
    switch (kind) {
    case BareKind::DropDownList:
        return 0x0085;
    case BareKind::ReadOnlyBox:
        return 0x0081;
    case BareKind::PushButton:
        return 0x0080;
    case BareKind::Label:
        break;
    }
    return 0x0082;
}

DWORD StyleOf(const BareControl& control)
{
    const DWORD child = WS_CHILD | WS_VISIBLE;
    switch (control.kind) {
    case BareKind::DropDownList:
        return child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    case BareKind::ReadOnlyBox:
        return child | ES_LEFT | ES_READONLY | ES_AUTOHSCROLL | (control.border ? WS_BORDER | WS_TABSTOP : 0);
    case BareKind::PushButton:
        return child | (control.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
    case BareKind::Label:
        break;
    }
    return child | SS_LEFT | WS_GROUP;
}

void WriteItem(TemplateWriter& out, const BareControl& control)
{
    out.AlignToDword();
    out.Dword(StyleOf(control));
    out.Dword(0);
    for (const int v : {control.x, control.y, control.cx, control.cy})
        out.Word(static_cast<std::uint16_t>(v));
    out.Word(static_cast<std::uint16_t>(control.id));
    out.Word(0xFFFF);
    out.Word(ClassAtom(control.kind));
    out.Text(Wide(control.text));
    out.Word(0);  // no creation data
}

TemplateWriter MakeTemplate(const BareWindow& window)
{
    TemplateWriter out;
    out.Dword(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT);
    out.Dword(WS_EX_APPWINDOW);
    out.Word(static_cast<std::uint16_t>(window.controls.size()));
    for (const int v : {0, 0, window.cx, window.cy})
        out.Word(static_cast<std::uint16_t>(v));
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(Wide(window.caption));
    out.Word(static_cast<std::uint16_t>(window.pointSize));
    out.Text(Wide(window.fontName));
    for (const BareControl& control : window.controls)
        WriteItem(out, control);
    return out;
}

const BareWindow& Window()
{
    static const BareWindow window = MainWindow();
    return window;
}

void FillLists(HWND dialog)
{
    for (const BareControl& control : Window().controls) {
        if (control.kind != BareKind::DropDownList)
            continue;
        const HWND list = GetDlgItem(dialog, control.id);
        for (const std::string& item : control.items)
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        SendMessageW(list, CB_SETCURSEL, 0, 0);
    }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        FillLists(dialog);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    const TemplateWriter dialogTemplate = MakeTemplate(Window());
    DialogBoxIndirectParamW(instance, dialogTemplate.Get(), nullptr, DialogProc, 0);
    return 0;
}
