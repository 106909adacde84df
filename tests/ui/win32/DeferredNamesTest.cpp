// Accessible names wait for an accessibility client: the main dialog made
// and shown loads neither the accessibility layer (oleacc.dll) nor OLE
// Automation (oleaut32.dll), and gives the annotation service nothing; the
// first question of a client, at a control or at the dialog itself (the
// first argument: "control" or "dialog"), gives every name and description
// the dialog has, before the client is answered. A standalone program that
// imports neither DLL: it loads oleacc.dll itself, as a client does, to ask.
// It reports each failed check and exits 1.

#include "framework/win32/Win32Backend.h"
#include "framework/win32/Win32Text.h"
#include "tests/ui/win32/Dialogs.h"
#include "tests/ui/win32/RecordingAnnotations.h"
#include "tests/ui/win32/Script.h"

#include "res/ResourceIds.h"

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include "platform/SystemLibrary.h"

#include <oleacc.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

bool Loaded(const wchar_t* dll)
{
    return ::GetModuleHandleW(dll) != nullptr;
}

// What a client reads of one window's accessible object, through oleacc.dll
// loaded as a client loads it.
struct Heard {
    bool object = false;
    std::optional<std::wstring> name;
    std::optional<std::wstring> description;
    long role = 0;
};

Heard Ask(HWND window)
{
    Heard heard;
    using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    const auto fromWindow =
        SystemFunction<FromWindow>(LoadSystemLibrary(L"oleacc.dll"), "AccessibleObjectFromWindow");
    IAccessible* accessible = nullptr;
    if (fromWindow == nullptr ||
        FAILED(fromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                          reinterpret_cast<void**>(&accessible))) ||
        accessible == nullptr) {
        return heard;
    }
    heard.object = true;
    // oleacc.dll brings OLE Automation, whose strings these are.
    using FreeString = void(WINAPI*)(BSTR);
    const auto freeString = SystemFunction<FreeString>(::GetModuleHandleW(L"oleaut32.dll"), "SysFreeString");
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    auto text =
        [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) -> std::optional<std::wstring> {
        BSTR value = nullptr;
        if (FAILED((accessible->*get)(self, &value)) || value == nullptr) {
            return std::nullopt;
        }
        std::wstring result = value;
        if (freeString != nullptr) {
            freeString(value);
        }
        return result;
    };
    heard.name = text(&IAccessible::get_accName);
    heard.description = text(&IAccessible::get_accDescription);
    VARIANT role{};
    if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4) {
        heard.role = role.lVal;
    }
    accessible->Release();
    return heard;
}

const std::wstring kTabA =
    L"A major, x 0 2 2 2 0: low E muted, A open, D fret 2, G fret 2, B fret 2, high E open; "
    L"notes A E A C# E";

void CheckNothingGivenYet()
{
    HWND main = MainDialog();
    Check(main != nullptr, "the main dialog is up and visible");
    if (main == nullptr) {
        return;
    }
    Check(!Loaded(L"oleacc.dll"), "the main dialog comes up without loading oleacc.dll");
    Check(!Loaded(L"oleaut32.dll"), "the main dialog comes up without loading oleaut32.dll");
    Check(!RecordedAnnotation(::GetDlgItem(main, IDC_LIST_A), PROPID_ACC_NAME).has_value(),
          "before any client asks, list A's name waits");
    Check(!RecordedAnnotation(::GetDlgItem(main, IDC_TAB_A), PROPID_ACC_DESCRIPTION).has_value(),
          "before any client asks, tab box A's description waits");
}

void AskAndCheck(bool atDialog)
{
    HWND main = MainDialog();
    if (main == nullptr) {
        return;
    }
    HWND listA = ::GetDlgItem(main, IDC_LIST_A);
    HWND tabA = ::GetDlgItem(main, IDC_TAB_A);
    const Heard first = Ask(atDialog ? main : listA);
    Check(first.object, atDialog ? "a client is given the dialog's accessible object"
                                 : "a client is given list A's accessible object");
    Check(Loaded(L"oleacc.dll"), "the client's question is what loads oleacc.dll");
    Check(RecordedAnnotation(listA, PROPID_ACC_NAME) == L"Chord list A",
          "the first question gives list A the name \"Chord list A\"");
    Check(RecordedAnnotation(::GetDlgItem(main, IDC_LIST_G), PROPID_ACC_NAME) == L"Chord list G",
          "the first question gives list G the name \"Chord list G\"");
    Check(RecordedAnnotation(tabA, PROPID_ACC_DESCRIPTION) == kTabA,
          "the first question gives tab box A the description given at start-up");
    Check(!RecordedAnnotation(::GetDlgItem(main, IDC_TAB_B), PROPID_ACC_DESCRIPTION).has_value(),
          "tab box B, empty, still has no description");

    const Heard list = Ask(listA);
    const Heard tab = Ask(tabA);
    Win32Backend* backend = Win32Backend::Current();
    const bool annotated = backend != nullptr && backend->AccessibleNamesAnnotated();
    std::printf("note accessible names annotated: %s; list A is heard as \"%s\" (role %ld)\n",
                annotated ? "yes" : "no", Utf8Text(list.name.value_or(L"(no name)")).c_str(), list.role);
    if (annotated) {
        // Where the system takes annotations, the client's object has them.
        Check(list.name == L"Chord list A", "list A is heard as \"Chord list A\"");
        Check(tab.description == kTabA, "tab box A's description is read as given");
    }
}

// A name set after the first question goes straight to the service.
void CheckLaterDescription()
{
    HWND main = MainDialog();
    if (main == nullptr) {
        return;
    }
    const auto version = reinterpret_cast<afx::HWND>(::GetDlgItem(main, IDC_VERSION));
    Win32Backend::Current()->SetAccessibleDescription(version, "a later description");
    Check(RecordedAnnotation(::GetDlgItem(main, IDC_VERSION), PROPID_ACC_DESCRIPTION) ==
              L"a later description",
          "a description given after the first question is given at once");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string where = argc > 1 ? argv[1] : "control";
    if (where != "control" && where != "dialog") {
        std::printf("usage: %s control|dialog\n", argv[0]);
        return 2;
    }
    // COM for the recorder, as the backend would start it; the recorder
    // fetches the real service only when the backend first asks for it.
    const bool comStarted = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    Check(comStarted && InstallRecordingAnnotations(true),
          "the annotation recorder stands in for the service");
    Check(!Loaded(L"oleacc.dll") && !Loaded(L"oleaut32.dll"),
          "the test program itself loads neither oleacc.dll nor oleaut32.dll");
    const std::string ini = "[AChords]\r\nA=x02220\r\n[GChords]\r\nG=320003\r\n[Version]\r\nIniver=2.5\r\n";
    if (!StartFramework(WriteProgramFolder(L"fretlore-deferred-names", ini))) {
        std::printf("FAIL the framework has no backend\n");
        return 1;
    }
    RunSteps();
    g_steps = {
        [] {},
        CheckNothingGivenYet,
        [where] { AskAndCheck(where == "dialog"); },
        CheckLaterDescription,
        [] { ::PostMessageW(MainDialog(), WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    Check(RunMainDialog() == IDCANCEL, "the close command ends the main dialog with IDCANCEL");
    StopFramework();
    RemoveRecordingAnnotations();
    if (comStarted) {
        ::CoUninitialize();
    }
    std::printf("%d failed\n", Failures());
    return Failures() == 0 ? 0 : 1;
}
