// GDI+ is started while a window that draws shapes is being made, not when
// its first shape is drawn: the diagram window made and left hidden (so that
// nothing of it is painted) has gdiplus.dll loaded soon after, and neither
// the test program nor the About box, which draws no shape, loads it. A
// standalone program, so that nothing else in the process has drawn a shape.
// It reports each failed check and exits 1.

#include "tests/ui/win32/Dialogs.h"
#include "tests/ui/win32/Script.h"

#include "res/ResourceIds.h"

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include <cstdio>

namespace {

bool GdiplusLoaded()
{
    return ::GetModuleHandleW(L"gdiplus.dll") != nullptr;
}

// Long enough for a loaded two-core machine under Wine.
constexpr ULONGLONG kDeadlineMs = 30'000;

}  // namespace

int main()
{
    Check(!GdiplusLoaded(), "the test program itself does not load gdiplus.dll");
    const std::string ini = "[AChords]\r\nA=x02220\r\n[Version]\r\nIniver=2.5\r\n";
    if (!StartFramework(WriteProgramFolder(L"fretlore-gdiplus-ahead", ini))) {
        std::printf("FAIL the framework has no backend\n");
        return 1;
    }
    const auto about = static_cast<HWND>(MakeHiddenDialog(IDD_ABOUTBOX));
    Check(about != nullptr && !::IsWindowVisible(about), "the About box is made and stays hidden");
    Check(!GdiplusLoaded(), "making the About box, which draws no shape, leaves gdiplus.dll unloaded");

    const auto diagram = static_cast<HWND>(MakeHiddenDialog(IDD_CHORD_DIAGRAM));
    Check(diagram != nullptr && !::IsWindowVisible(diagram), "the diagram window is made and stays hidden");
    // Waited for without pumping messages: no paint can be what loads it.
    const ULONGLONG deadline = ::GetTickCount64() + kDeadlineMs;
    while (!GdiplusLoaded() && ::GetTickCount64() < deadline) {
        ::Sleep(5);
    }
    Check(GdiplusLoaded(), "making the diagram window loads gdiplus.dll before anything of it is painted");
    Check(diagram == nullptr || !::IsWindowVisible(diagram), "the diagram window is still hidden");

    DestroyMadeDialogs();
    StopFramework();
    std::printf("%d failed\n", Failures());
    return Failures() == 0 ? 0 : 1;
}
