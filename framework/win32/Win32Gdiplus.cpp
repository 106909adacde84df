// gdiplus.dll on demand: found in the system folder only (never beside the
// program or in the working folder, where a planted copy could wait), its
// flat functions looked up by name, and GDI+ started once for the rest of the
// process: shutting it down at exit would race the system's own unloading.

#include "framework/win32/Win32Headers.h"

#include "framework/win32/Win32Gdiplus.h"
#include "platform/SystemLibrary.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace {

std::atomic<bool> g_withheld{false};
std::atomic<bool> g_startedAhead{false};

// The early start's thread, joined at the program's end: a process that
// leaves while another thread is still inside a DLL's start has hung its
// exit under Wine before.
struct AheadThread {
    std::thread thread;
    ~AheadThread()
    {
        if (thread.joinable()) {
            thread.join();
        }
    }
};
AheadThread g_ahead;

// Fills `slot` with the function `name`; false when the library lacks it.
template <typename Function>
bool Find(HMODULE library, const char* name, Function& slot)
{
    slot = SystemFunction<Function>(library, name);
    return slot != nullptr;
}

bool FindAll(HMODULE library, GdiplusFunctions& f)
{
    return Find(library, "GdipCreateFromHDC", f.CreateFromHDC) &&
           Find(library, "GdipDeleteGraphics", f.DeleteGraphics) &&
           Find(library, "GdipSetSmoothingMode", f.SetSmoothingMode) &&
           Find(library, "GdipTranslateWorldTransform", f.TranslateWorldTransform) &&
           Find(library, "GdipCreatePen1", f.CreatePen1) &&
           Find(library, "GdipSetPenLineJoin", f.SetPenLineJoin) &&
           Find(library, "GdipDeletePen", f.DeletePen) &&
           Find(library, "GdipCreateSolidFill", f.CreateSolidFill) &&
           Find(library, "GdipDeleteBrush", f.DeleteBrush) && Find(library, "GdipCreatePath", f.CreatePath) &&
           Find(library, "GdipDeletePath", f.DeletePath) &&
           Find(library, "GdipAddPathRectangle", f.AddPathRectangle) &&
           Find(library, "GdipAddPathArc", f.AddPathArc) &&
           Find(library, "GdipAddPathEllipse", f.AddPathEllipse) &&
           Find(library, "GdipClosePathFigure", f.ClosePathFigure) &&
           Find(library, "GdipDrawLine", f.DrawLine) && Find(library, "GdipFillEllipse", f.FillEllipse) &&
           Find(library, "GdipDrawPath", f.DrawPath) && Find(library, "GdipFillPath", f.FillPath);
}

bool Start(HMODULE library)
{
    decltype(&Gdiplus::GdiplusStartup) startup = nullptr;
    if (!Find(library, "GdiplusStartup", startup)) {
        return false;
    }
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    return startup(&token, &input, nullptr) == Gdiplus::Ok;
}

// The library stays loaded when it fails to start: GDI+ may have begun
// threads of its own that unloading it would pull the code from under.
const GdiplusFunctions* Load()
{
    static GdiplusFunctions functions{};
    HMODULE library = LoadSystemLibrary(L"gdiplus.dll");
    if (library == nullptr || !FindAll(library, functions) || !Start(library)) {
        return nullptr;
    }
    return &functions;
}

}  // namespace

const GdiplusFunctions* StartedGdiplus()
{
    if (g_withheld.load(std::memory_order_relaxed)) {
        return nullptr;
    }
    static const GdiplusFunctions* const started = Load();
    return started;
}

void StartGdiplusAhead()
{
    if (g_withheld.load(std::memory_order_relaxed) || g_startedAhead.exchange(true)) {
        return;
    }
    // Whoever draws first waits on the same one-time start: the first paint
    // finds GDI+ started, or waits for it.
    try {
        g_ahead.thread = std::thread([] { StartedGdiplus(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first shape starts GDI+ itself.
    }
}

void WithholdGdiplus(bool withheld)
{
    g_withheld.store(withheld, std::memory_order_relaxed);
}
