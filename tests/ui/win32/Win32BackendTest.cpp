// The USER32 backend under a real dialog manager (on Windows, or under Wine):
// the program's main dialog and About box, run through the framework, driven
// as a user drives them, by posted keys and system commands. A thread timer
// runs one step of the script at a time inside whichever modal loop is
// running. A standalone program: it reports each failed check and exits 1.

#include "framework/win32/Win32Backend.h"
#include "framework/win32/Win32Text.h"
#include "tests/ui/win32/Dialogs.h"
#include "tests/ui/win32/RecordingAnnotations.h"
#include "tests/ui/win32/Script.h"

#include "framework/Afx.h"
#include "res/ResourceIds.h"

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include <oleacc.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

HWND AboutBox()
{
    return VisibleDialog(L"About this program");
}

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

std::string Narrow(const std::wstring& text)
{
    return Utf8Text(text);
}

void PressKey(UINT key)
{
    HWND target = ::GetFocus();
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

// One text of `control`'s accessible object (its name, its description), or
// `none` when it has none.
std::wstring AccessibleText(HWND control, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                            const wchar_t* none)
{
    IAccessible* accessible = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&accessible))) ||
        accessible == nullptr) {
        return L"(no accessible object)";
    }
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    std::wstring result = none;
    if (SUCCEEDED((accessible->*get)(self, &text)) && text != nullptr) {
        result = text;
        ::SysFreeString(text);
    }
    accessible->Release();
    return result;
}

// What a screen reader hears for control `id`.
std::wstring AccessibleName(HWND control)
{
    return AccessibleText(control, &IAccessible::get_accName, L"(no name)");
}

// What a screen reader reads as the description of `control`.
std::wstring AccessibleDescription(HWND control)
{
    return AccessibleText(control, &IAccessible::get_accDescription, L"(no description)");
}

bool Annotated()
{
    Win32Backend* backend = Win32Backend::Current();
    return backend != nullptr && backend->AccessibleNamesAnnotated();
}

// The description the backend gave tab box `id` is `expected` (nothing: none
// given, or cleared); where the system took it, a screen reader reads the same.
void CheckTabDescription(int id, const std::optional<std::wstring>& expected, const std::string& what)
{
    HWND box = ::GetDlgItem(MainDialog(), id);
    Check(RecordedAnnotation(box, PROPID_ACC_DESCRIPTION) == expected, what);
    if (Annotated() && expected.has_value()) {
        Check(AccessibleDescription(box) == *expected, what + ", as a screen reader reads it");
    }
}

// Tab box A, whose annotations must go with the main dialog.
HWND g_tabBoxA = nullptr;

void CheckStartUpDescriptions()
{
    HWND main = MainDialog();
    g_tabBoxA = ::GetDlgItem(main, IDC_TAB_A);
    Check(RecordedAnnotation(::GetDlgItem(main, IDC_LIST_A), PROPID_ACC_NAME) == L"Chord list A",
          "list A is given the name \"Chord list A\"");
    CheckTabDescription(
        IDC_TAB_A,
        L"A major, x 0 2 2 2 0: low E muted, A open, D fret 2, G fret 2, B fret 2, high E open; "
        L"notes A E A C# E",
        "start-up fill: tab box A is described by its spoken chord");
    CheckTabDescription(
        IDC_TAB_G,
        L"G major, 3 2 0 0 0 3: low E fret 3, A fret 2, D open, G open, B open, high E fret 3; "
        L"notes G B D G B G",
        "start-up fill: tab box G is described by its spoken chord");
    CheckTabDescription(IDC_TAB_B, std::nullopt, "start-up fill: tab box B, empty, has no description");
}

// The description changes told to readers, by the window they concern.
std::vector<HWND> g_descriptionChanges;
HWINEVENTHOOK g_descriptionHook = nullptr;

void CALLBACK NoteDescriptionChange(HWINEVENTHOOK, DWORD event, HWND hWnd, LONG object, LONG child, DWORD,
                                    DWORD)
{
    if (event == EVENT_OBJECT_DESCRIPTIONCHANGE && object == OBJID_CLIENT && child == CHILDID_SELF) {
        g_descriptionChanges.push_back(hWnd);
    }
}

// An announced change becomes the control's description and is told to
// readers each time, the same text twice running included (checked a step
// later: the events come through the message queue).
void AnnounceChanges()
{
    g_descriptionChanges.clear();
    g_descriptionHook =
        ::SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                          &NoteDescriptionChange, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    Check(g_descriptionHook != nullptr, "a hook on description changes is in place");
    const auto version = reinterpret_cast<afx::HWND>(::GetDlgItem(MainDialog(), IDC_VERSION));
    Win32Backend::Current()->AnnounceChange(version, "D string fret 2; now E minor");
    Win32Backend::Current()->AnnounceChange(version, "D string fret 2; now E minor");
    Win32Backend::Current()->AnnounceChange(version, "A string muted; now no chord");
}

void CheckAnnouncedChanges()
{
    HWND version = ::GetDlgItem(MainDialog(), IDC_VERSION);
    Check(RecordedAnnotation(version, PROPID_ACC_DESCRIPTION) == L"A string muted; now no chord",
          "an announced change is the control's description");
    Check(g_descriptionChanges == std::vector<HWND>(3, version),
          "each of three announcements tells readers once, of the control (told " +
              std::to_string(g_descriptionChanges.size()) + ")");
    ::UnhookWinEvent(g_descriptionHook);
    g_descriptionHook = nullptr;
}

void CheckStartUp()
{
    HWND main = MainDialog();
    Check(main != nullptr, "the main dialog is up and visible");
    Check(::GetModuleHandleW(L"gdiplus.dll") == nullptr,
          "the main dialog comes up without loading gdiplus.dll");
    if (main == nullptr) {
        return;
    }
    Check(::GetActiveWindow() == main, "the main dialog is active");
    Check(ItemText(main, IDC_TAB_A) == L"x02220", "start-up fill: tab box A shows the first A chord");
    Check(ItemText(main, IDC_TAB_G) == L"320003", "start-up fill: tab box G");
    Check(ItemText(main, IDC_VERSION) == L"2.5", "start-up fill: version box");
    Check(ItemText(main, IDC_AUTHOR) == L"Jos\u00E9 Test", "start-up fill: author box, UTF-8 shown as such");
    Check(::SendDlgItemMessageW(main, IDC_LIST_D, CB_GETCOUNT, 0, 0) > 10,
          "list D is filled from the initial data");
    Check(::SendDlgItemMessageW(main, IDC_LIST_A, CB_GETCURSEL, 0, 0) == 0,
          "list A starts on its first chord");
    Check(::GetFocus() == ::GetDlgItem(main, IDC_LIST_A), "the focus is on list A, the first tab stop");

    HICON big = reinterpret_cast<HICON>(::SendMessageW(main, WM_GETICON, ICON_BIG, 0));
    HICON small = reinterpret_cast<HICON>(::SendMessageW(main, WM_GETICON, ICON_SMALL, 0));
    Check(big != nullptr && small != nullptr && big != small, "the window has a big and a small icon");
    ICONINFO info{};
    if (small != nullptr && ::GetIconInfo(small, &info)) {
        BITMAP mask{};
        ::GetObjectW(info.hbmMask, sizeof mask, &mask);
        Check(mask.bmWidth == ::GetSystemMetrics(SM_CXSMICON), "the small icon is the small image");
        ::DeleteObject(info.hbmMask);
        ::DeleteObject(info.hbmColor);
    }

    HMENU menu = ::GetSystemMenu(main, FALSE);
    const int count = ::GetMenuItemCount(menu);
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, 0x10, text, 64, MF_BYCOMMAND);
    Check(count >= 3 && ::GetMenuItemID(menu, count - 1) == 0x10,
          "the system menu's last item is command 0x10");
    Check(std::wstring(text) == L"&About Fretlore...", "the system menu item reads \"&About Fretlore...\"");
    Check(::GetMenuItemID(menu, count - 2) == IDM_CHORDDIAGRAM, "the diagram window's item comes before it");
    MENUITEMINFOW separator{};
    separator.cbSize = sizeof separator;
    separator.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(count - 3), TRUE, &separator);
    Check((separator.fType & MFT_SEPARATOR) != 0, "a separator comes before those two");

    Win32Backend* backend = Win32Backend::Current();
    const std::wstring heard = AccessibleName(::GetDlgItem(main, IDC_LIST_A));
    std::printf("note accessible names annotated: %s; list A is heard as \"%s\"\n",
                backend != nullptr && backend->AccessibleNamesAnnotated() ? "yes" : "no",
                Narrow(heard).c_str());
    if (backend != nullptr && backend->AccessibleNamesAnnotated()) {
        Check(heard == L"Chord list A", "list A is heard as \"Chord list A\"");
    }
}

void CheckPickAndText()
{
    HWND main = MainDialog();
    HWND listD = ::GetDlgItem(main, IDC_LIST_D);
    ::SendMessageW(listD, CB_SETCURSEL, 10, 0);
    ::SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDC_LIST_D, CBN_SELCHANGE), reinterpret_cast<LPARAM>(listD));
    Check(ItemText(main, IDC_TAB_D) == L"2x0232", "a pick of the eleventh D chord shows D/F#2's tab");
    CheckTabDescription(
        IDC_TAB_D,
        L"D major over F sharp, 2 x 0 2 3 2: low E fret 2, A muted, D open, G fret 2, B fret 3, "
        L"high E fret 2; notes F# D A D F#",
        "after a pick, tab box D is described by the new spoken chord");

    // Texts are bytes: Windows-1252 and UTF-8 alike come back as they went in.
    SetMainDialogItemText(IDC_AUTHOR, "Jos\xE9");
    Check(ItemText(main, IDC_AUTHOR) == L"Jos\u00E9", "Windows-1252 bytes are shown as such");
    Check(MainDialogItemText(IDC_AUTHOR) == "Jos\xE9", "Windows-1252 bytes come back unchanged");
    SetMainDialogItemText(IDC_AUTHOR, "Jos\xC3\xA9");
    Check(MainDialogItemText(IDC_AUTHOR) == "Jos\xC3\xA9", "UTF-8 bytes come back unchanged");
    Check(MainDialogItemText(IDC_LIST_D) == "D/F#", "a list's text is its chosen item's bytes");

    // The second D chord has no tab in the file: the box empties, and so does its description.
    ::SendMessageW(listD, CB_SETCURSEL, 1, 0);
    ::SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDC_LIST_D, CBN_SELCHANGE), reinterpret_cast<LPARAM>(listD));
    Check(ItemText(main, IDC_TAB_D).empty(), "a pick of a chord without a tab empties tab box D");
    CheckTabDescription(IDC_TAB_D, std::nullopt,
                        "a pick of a chord without a tab clears tab box D's description");
}

// A window given the text it shows already is left alone: no WM_SETTEXT
// reaches it and it is not drawn again; another text still is set and drawn.
// A label without a number (through SetWindowText) and tab box A (through
// SetDlgItemText), each watched for the texts it is given and for its
// drawing, which asks the dialog for the control's colours
// (WM_CTLCOLORSTATIC, read-only boxes included).
struct OwnTextCase {
    const char* what;
    HWND (*find)(HWND main);
    void (*set)(HWND control, const std::string& bytes);
    HWND control = nullptr;
    WNDPROC procedure = nullptr;
    int textsSet = 0;
    int drawn = 0;
    std::string text{};  // what it showed before the case began
};

OwnTextCase g_ownTextCases[] = {
    {"the label \"Ini file version:\"",
     [](HWND main) { return ::FindWindowExW(main, nullptr, L"Static", L"Ini file version:"); },
     [](HWND control, const std::string& bytes) { SetTextThroughFramework(control, bytes); }},
    {"tab box A", [](HWND main) { return ::GetDlgItem(main, IDC_TAB_A); },
     [](HWND, const std::string& bytes) { SetMainDialogItemText(IDC_TAB_A, bytes); }},
};
WNDPROC g_mainProcedure = nullptr;

OwnTextCase* OwnTextCaseOf(HWND control)
{
    for (OwnTextCase& c : g_ownTextCases) {
        if (c.control != nullptr && c.control == control) {
            return &c;
        }
    }
    return nullptr;
}

LRESULT CALLBACK WatchOwnTextControl(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    OwnTextCase* c = OwnTextCaseOf(hWnd);
    if (message == WM_SETTEXT) {
        ++c->textsSet;
    }
    return ::CallWindowProcW(c->procedure, hWnd, message, wParam, lParam);
}

LRESULT CALLBACK WatchOwnTextDialog(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC) {
        if (OwnTextCase* c = OwnTextCaseOf(reinterpret_cast<HWND>(lParam))) {
            ++c->drawn;
        }
    }
    return ::CallWindowProcW(g_mainProcedure, hWnd, message, wParam, lParam);
}

void GiveOwnTexts()
{
    HWND main = MainDialog();
    // Whatever waits to be drawn is drawn before the counting starts.
    ::RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    g_mainProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchOwnTextDialog)));
    for (OwnTextCase& c : g_ownTextCases) {
        c.control = c.find(main);
        Check(c.control != nullptr, std::string(c.what) + " is there");
        if (c.control == nullptr) {
            continue;
        }
        wchar_t shown[256] = {};
        ::GetWindowTextW(c.control, shown, 256);
        c.text = Narrow(shown);
        c.procedure = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(c.control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchOwnTextControl)));
        c.set(c.control, c.text);
    }
}

// A step later, once what was asked to be drawn has been drawn.
void CheckOwnTextsThenGiveOthers()
{
    for (OwnTextCase& c : g_ownTextCases) {
        if (c.control == nullptr) {
            continue;
        }
        Check(c.textsSet == 0, std::string(c.what) + " given its own text gets no WM_SETTEXT (got " +
                                   std::to_string(c.textsSet) + ")");
        Check(c.drawn == 0, std::string(c.what) + " given its own text is not drawn again (drawn " +
                                std::to_string(c.drawn) + " times)");
        c.textsSet = 0;
        c.drawn = 0;
        c.set(c.control, c.text + " 2");
    }
}

void CheckOtherTextsThenRestore()
{
    HWND main = MainDialog();
    for (OwnTextCase& c : g_ownTextCases) {
        if (c.control == nullptr) {
            continue;
        }
        wchar_t shown[256] = {};
        ::GetWindowTextW(c.control, shown, 256);
        Check(Narrow(shown) == c.text + " 2", std::string(c.what) + " shows another text it is given");
        Check(c.textsSet == 1 && c.drawn >= 1,
              std::string(c.what) + " given another text gets one WM_SETTEXT and is drawn (" +
                  std::to_string(c.textsSet) + ", drawn " + std::to_string(c.drawn) + " times)");
        c.set(c.control, c.text);
        ::SetWindowLongPtrW(c.control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(c.procedure));
        c.control = nullptr;
    }
    ::SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mainProcedure));
}

void CheckAboutUp(const char* how)
{
    HWND about = AboutBox();
    HWND main = MainDialog();
    Check(about != nullptr, std::string(how) + " opens the About box");
    if (about == nullptr) {
        return;
    }
    Check(!::IsWindowEnabled(main), "the main dialog is disabled under the About box");
    Check(::GetFocus() == ::GetDlgItem(about, IDOK), "the focus is on OK");
    Check(::GetWindow(about, GW_OWNER) == main, "the About box is owned by the main dialog");
    HWND picture = ::GetWindow(::GetDlgItem(about, IDOK), GW_HWNDLAST);
    Check(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0, "the banner shows bitmap 131");
}

void CheckAboutGone(const char* how)
{
    HWND main = MainDialog();
    Check(AboutBox() == nullptr, std::string(how) + " closes the About box");
    Check(::IsWindowEnabled(main) && ::GetActiveWindow() == main,
          "the main dialog is enabled and active again");
}

// The first shape drawn is what brings GDI+ in, and it lands where it was
// drawn: a red disc on white in a bitmap of the screen's kind.
void CheckFirstShapeLoadsGdiplus()
{
    Win32Backend* backend = Win32Backend::Current();
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 20, 20);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    auto* ours = reinterpret_cast<afx::HDC>(dc);
    backend->PaintRect(ours, {0, 0, 20, 20}, RGB(255, 255, 255));
    backend->PaintEllipse(ours, {0, 0, 20, 20}, {.visible = false},
                          {.color = RGB(255, 0, 0), .visible = true});
    Check(::GetModuleHandleW(L"gdiplus.dll") != nullptr, "the first shape drawn loads gdiplus.dll");
    Check(::GetPixel(dc, 10, 10) == RGB(255, 0, 0) && ::GetPixel(dc, 0, 0) == RGB(255, 255, 255),
          "the disc is filled in its middle and leaves its box's corner alone");
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

}  // namespace

int main()
{
    // COM for the recorder, before the backend starts it for itself.
    const bool comStarted = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    Check(comStarted && InstallRecordingAnnotations(), "the annotation recorder stands in for the service");
    const std::string ini =
        "[AChords]\r\nA=x02220\r\n[DChords]\r\nD=xx0232\r\nD/F#2=2x0232\r\n[GChords]\r\nG=320003\r\n"
        "[Version]\r\nIniver=2.5\r\nAuthor=Jos\xC3\xA9 Test\r\n";
    if (!StartFramework(WriteProgramFolder(L"fretlore-win32-test", ini))) {
        std::printf("FAIL the framework has no backend\n");
        return 1;
    }
    RunSteps();

    // First run: start-up, a pick, About by Enter and by the system menu,
    // then Escape.
    g_steps = {
        [] {},
        CheckStartUp,
        CheckStartUpDescriptions,
        AnnounceChanges,
        CheckAnnouncedChanges,
        CheckPickAndText,
        GiveOwnTexts,
        CheckOwnTextsThenGiveOthers,
        CheckOtherTextsThenRestore,
        [] { PressKey(VK_RETURN); },  // About is the default push button
        [] { CheckAboutUp("Enter"); },
        [] { PressKey(VK_ESCAPE); },
        [] { CheckAboutGone("Escape"); },
        [] { ::PostMessageW(MainDialog(), WM_SYSCOMMAND, 0x10, 0); },
        [] { CheckAboutUp("The system menu's About item"); },
        [] { PressKey(VK_RETURN); },
        [] { CheckAboutGone("Enter on OK"); },
        [] { PressKey(VK_ESCAPE); },
    };
    Check(RunMainDialog() == IDCANCEL, "Escape ends the main dialog with IDCANCEL");
    Check(MainDialog() == nullptr, "the main dialog's window is gone");
    if (Annotated()) {
        Check(!RecordedAnnotation(g_tabBoxA, PROPID_ACC_DESCRIPTION).has_value(),
              "tab box A's description goes with the main dialog");
    }

    // Second run: the close box.
    g_steps = {
        [] {},
        [] { ::PostMessageW(MainDialog(), WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    Check(RunMainDialog() == IDCANCEL, "the close command ends the main dialog with IDCANCEL");

    CheckFirstShapeLoadsGdiplus();
    StopFramework();
    RemoveRecordingAnnotations();
    if (comStarted) {
        ::CoUninitialize();
    }
    std::printf("%d failed\n", Failures());
    return Failures() == 0 ? 0 : 1;
}
