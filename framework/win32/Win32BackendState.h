#pragma once

// What the backend's own sources share and nothing else sees: the handles in
// the system's types, the one dialog procedure, and what the backend keeps
// for each dialog and its controls. Include it last, in place of
// Win32Headers.h, which it brings.

#include "framework/win32/Win32Backend.h"

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct IAccPropServices;

inline ::HWND Native(afx::HWND hWnd)
{
    return reinterpret_cast<::HWND>(hWnd);
}
inline afx::HWND Ours(::HWND hWnd)
{
    return reinterpret_cast<afx::HWND>(hWnd);
}
inline ::HICON Native(afx::HICON hIcon)
{
    return reinterpret_cast<::HICON>(hIcon);
}
inline afx::HICON Ours(::HICON hIcon)
{
    return reinterpret_cast<afx::HICON>(hIcon);
}
inline ::HMENU Native(afx::HMENU hMenu)
{
    return reinterpret_cast<::HMENU>(hMenu);
}
inline ::HDC Native(afx::HDC hDC)
{
    return reinterpret_cast<::HDC>(hDC);
}

// The dialog procedure of every dialog the backend makes
// (Win32Backend.cpp), and whether `hWnd` is one of those.
INT_PTR CALLBACK DialogProcedure(::HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
bool IsOurDialog(::HWND hWnd);

// Owner-drawn statics that report clicks and keys (Win32OwnerDraw.cpp):
// subclasses `control`, and marks in `item` the focus its control has.
void MakeInteractive(::HWND control);
void MarkFocus(DRAWITEMSTRUCT& item);

using ItemBytesMap = std::map<::HWND, std::vector<std::string>>;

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
    // Until an accessibility client first asks a window of ours for its
    // accessible object (WM_GETOBJECT), names and descriptions wait here by
    // control, and neither COM nor the service is loaded; that first question
    // gives them all, before the object is made, and from then on each goes
    // to the service as it comes.
    bool clientAsked = false;
    std::map<::HWND, std::string> waitingNames;
    std::map<::HWND, std::string> waitingDescriptions;

    // Accessibility (Win32Accessibility.cpp).
    void RememberAnnotated(::HWND dialog, ::HWND control);
    // The service that takes accessible names, with COM started for it on
    // first use: a process that names or describes no control loads neither.
    IAccPropServices* Accessibility();
    // Annotates `control` with `text` for `property`; true when taken.
    bool Annotate(::HWND control, const GUID& property, std::string_view text);
    // Gives the template's accessible names to the dialog's controls
    // `children`; true when each one was taken.
    bool AnnotateNames(const afx::DialogTemplate& tmpl, const std::vector<::HWND>& children);
    // The names of a dialog just made: given at once where a client has
    // asked before, else kept, with its controls watched for the first question.
    void GiveNames(const afx::DialogTemplate& tmpl, const std::vector<::HWND>& children);
    // Holds `control`'s messages up to its own procedure until the first
    // question of a client.
    static void WatchForClients(::HWND control);
    static LRESULT CALLBACK WatchProcedure(::HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    // A client asks a window of ours for its accessible object (WM_GETOBJECT):
    // the first time, everything kept is given, and the watch ends.
    void ClientAsks();
    // The annotations of dialog `hWnd`'s controls go with it, and so does
    // what was kept for them.
    void ForgetAnnotations(::HWND hWnd);
    // The service released and COM stopped, when they were started.
    void StopAccessibility();

    // Each dialog's shortcuts, and the tooltip control that serves its
    // controls; both go with the dialog.
    std::map<::HWND, HACCEL> accelerators;
    std::map<::HWND, ::HWND> toolTips;
    bool commonControlsReady = false;

    // The dialog `hWnd` goes: what was kept for it and its controls goes
    // too, whether it was destroyed itself or along with its owner
    // (Win32Backend.cpp).
    void ForgetControls(::HWND hWnd);
    // Once its controls are gone, their pictures can go (Win32Creation.cpp).
    void ForgetPictures(::HWND hWnd);
    // The modal loops and the shortcuts (Win32ModalLoop.cpp).
    void DropAccelerators(::HWND hWnd);
    ModalRun* FindRun(::HWND hWnd);
};
