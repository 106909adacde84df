/*
 * Holds the layout of three dialogs as compile-time tables and hands them out by name or by
 * number. Each dialog is an array of items, one per control, plus a template that gives the frame,
 * size and caption and refers to that array. The style constants at the top are shared between the
 * arrays, so a change to one of them reaches more than one control and often more than one dialog.
 * FindDialogTemplate returns the same objects as the three named functions, so both ways lead to
 * one layout.
 */
#include "res/DialogTemplates.h"

#include "framework/WinTypes.h"
#include "framework/WindowStyles.h"
#include "res/ResourceIds.h"
#include "res/Version.h"

namespace {

// Marks labels, frames and pictures that need no number of their own. Several items in one dialog
// share it, so it cannot single out a control.
constexpr int kNone = kNoControlNumber;

// Styles by kind of control, WS_CHILD and WS_VISIBLE included.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
// The user picks from the list and cannot type into it. The height in a combo box's item covers
// its dropped list, not just the closed box: list A starts at 15 and is 165 high, so it may drop
// to 180, past the dialog's bottom at 150. Tuning and capo in the diagram window use this style
// too.
constexpr std::uint32_t kChordList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Read-only yet a tab stop, so the keyboard can reach the text to select and copy it. Text wider
// than the box scrolls sideways.
constexpr std::uint32_t kTabBox = kChild | ES_LEFT | ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Without border and tab stop it looks like a label and Tab passes over it, but its text can still
// be selected.
constexpr std::uint32_t kPlainBox = kChild | ES_LEFT | ES_READONLY;
// Enter presses this button while no other push button has the focus, so a dialog should have just
// one. In the main dialog it is About.
constexpr std::uint32_t kDefaultButton = kChild | BS_DEFPUSHBUTTON | BS_FLAT | WS_TABSTOP;
// Exit uses this style with the number 2, which is IDCANCEL, so Esc in the main dialog sends the
// same command as the button.
constexpr std::uint32_t kButton = kChild | BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP;
// An ampersand in such a label would underline the next letter. The diagram window's texts that
// start empty use SS_NOPREFIX instead, so one put there shows as itself.
constexpr std::uint32_t kLabel = kChild | SS_LEFT | WS_GROUP;

using K = ControlKind;

// Dialog 102. The order is the tab order.
constexpr DialogItemTemplate kMainItems[] = {
    {IDC_LIST_A, K::ComboBox, kChordList, 0, 25, 15, 65, 165, "", 0, "Chord list A"},
    {IDC_TAB_A, K::Edit, kTabBox, 0, 110, 15, 55, 12, "", 0, "Tab A"},
    {IDC_LIST_B, K::ComboBox, kChordList, 0, 25, 31, 65, 164, "", 0, "Chord list B"},
    {IDC_TAB_B, K::Edit, kTabBox, 0, 110, 30, 55, 12, "", 0, "Tab B"},
    {IDC_LIST_C, K::ComboBox, kChordList, 0, 25, 45, 65, 170, "", 0, "Chord list C"},
    {IDC_TAB_C, K::Edit, kTabBox, 0, 110, 45, 55, 12, "", 0, "Tab C"},
    {IDC_LIST_D, K::ComboBox, kChordList, 0, 25, 60, 65, 160, "", 0, "Chord list D"},
    {IDC_TAB_D, K::Edit, kTabBox, 0, 110, 60, 55, 12, "", 0, "Tab D"},
    {IDC_LIST_E, K::ComboBox, kChordList, 0, 25, 75, 65, 155, "", 0, "Chord list E"},
    {IDC_TAB_E, K::Edit, kTabBox, 0, 110, 75, 55, 12, "", 0, "Tab E"},
    {IDC_LIST_F, K::ComboBox, kChordList, 0, 25, 90, 65, 145, "", 0, "Chord list F"},
    {IDC_TAB_F, K::Edit, kTabBox, 0, 110, 90, 55, 12, "", 0, "Tab F"},
    {IDC_LIST_G, K::ComboBox, kChordList, 0, 25, 106, 65, 124, "", 0, "Chord list G"},
    {IDC_TAB_G, K::Edit, kTabBox, 0, 110, 105, 55, 12, "", 0, "Tab G"},
    {IDC_ABOUT, K::Button, kDefaultButton, 0, 79, 128, 29, 14, "About", 0, "About"},
    {2, K::Button, kButton, 0, 115, 128, 50, 14, "Exit", 0, "Exit"},
    {kNone, K::Static, kLabel, 0, 5, 20, 15, 8, "A...", 0, ""},
    {kNone, K::Static, kLabel, 0, 5, 35, 15, 8, "B...", 0, ""},
    {kNone, K::Static, kLabel, 0, 5, 50, 15, 8, "C...", 0, ""},
    {kNone, K::Static, kLabel, 0, 5, 65, 15, 8, "D...", 0, ""},
    {kNone, K::Static, kLabel, 0, 5, 80, 15, 8, "E...", 0, ""},
    {kNone, K::Static, kLabel, 0, 5, 95, 15, 8, "F...", 0, ""},
    {kNone, K::Static, kLabel, 0, 5, 110, 15, 8, "G...", 0, ""},
    {kNone, K::Static, kLabel, 0, 100, 5, 20, 10, "Low", 0, ""},
    {kNone, K::Static, kLabel, 0, 160, 5, 20, 10, "High", 0, ""},
    {kNone, K::Static, kLabel, 0, 40, 5, 25, 10, "Chord:", 0, ""},
    {kNone, K::Static, kLabel, 0, 130, 5, 20, 10, "Tab:", 0, ""},
    {kNone, K::Static, kLabel, 0, 93, 17, 8, 8, "->", 0, "Arrow"},
    {kNone, K::Static, kLabel, 0, 93, 32, 8, 8, "->", 0, "Arrow"},
    {kNone, K::Static, kLabel, 0, 93, 47, 8, 8, "->", 0, "Arrow"},
    {kNone, K::Static, kLabel, 0, 93, 62, 8, 8, "->", 0, "Arrow"},
    {kNone, K::Static, kLabel, 0, 93, 77, 8, 8, "->", 0, "Arrow"},
    {kNone, K::Static, kLabel, 0, 93, 92, 8, 8, "->", 0, "Arrow"},
    {kNone, K::Static, kLabel, 0, 93, 107, 8, 8, "->", 0, "Arrow"},
    {IDC_VERSION, K::Edit, kPlainBox, 0, 54, 124, 16, 12, "", 0, "Ini file version"},
    {kNone, K::Static, kLabel, 0, 7, 124, 48, 8, "Ini file version:", 0, ""},
    {kNone, K::Static, kLabel, 0, 7, 134, 24, 8, "Author:", 0, ""},
    {IDC_AUTHOR, K::Edit, kPlainBox, 0, 32, 134, 35, 12, "", 0, "Author"},
};

// WS_VISIBLE shows this dialog as soon as it is created, and WS_EX_APPWINDOW gives it a taskbar
// button. The tab boxes sit 15 units apart, from 15 down to 105, and the last ends at 117. An
// eighth row at 120 would end at 132 and run into the buttons at 128, so a new row needs a taller
// dialog and lower buttons.
constexpr DialogTemplate kMainDialog{
    .id = IDD_FRETLORE_DIALOG,
    .extended = true,
    .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
    .exStyle = WS_EX_APPWINDOW,
    .x = 0,
    .y = 0,
    .cx = 182,
    .cy = 150,
    .caption = "Fretlore",
    .language = 0x0409,
    .items = kMainItems,
};

// Dialog 100. OK is its only tab stop.
constexpr DialogItemTemplate kAboutItems[] = {
    {kNone, K::Static, kChild | SS_CENTER | SS_NOPREFIX | WS_GROUP, 0, 45, 60, 60, 20,
     "Version " FRETLORE_VERSION_TEXT "\n(C) 2026", 0, ""},
    {IDOK, K::Button, kChild | BS_DEFPUSHBUTTON | BS_FLAT | WS_GROUP | WS_TABSTOP, 0, 50, 140, 50, 14, "OK",
     0, "OK"},
    {kNone, K::Button, kChild | BS_GROUPBOX, 0, 5, 50, 140, 85, "", 0, ""},
    {kNone, K::Static, kChild | SS_CENTER | WS_GROUP, 0, 15, 85, 120, 45,
     "Thank you for using this program!\n\nWritten by Fretlore contributors\n\nWith thanks to every "
     "contributor",
     0, ""},
    {kNone, K::Static, kChild | SS_BITMAP | SS_SUNKEN, 0, 0, 0, 148, 50, "", IDB_BANNER, "Fretlore"},
};

// The banner is as wide as the dialog, 148 units, and ends at 50, where the group box begins. The
// box reaches down to 135 and frames both texts, and OK follows at 140. Moving one of these means
// moving those below it.
constexpr DialogTemplate kAboutDialog{
    .id = IDD_ABOUTBOX,
    .extended = false,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = 0,
    .x = 0,
    .y = 0,
    .cx = 148,
    .cy = 161,
    .caption = "About this program",
    .language = 0,
    .items = kAboutItems,
};

// Dialog 140: a small tool window that the main window owns. It has no
// WS_VISIBLE: the main window shows it without taking the focus from a list.
// The order is the tab order: tuning and capo, the diagram (played on with
// the mouse and the keyboard), the voicings, the shape box, then
// Left-handed, Play and Close.
constexpr DialogItemTemplate kDiagramItems[] = {
    {kNone, K::Static, kLabel, 0, 5, 7, 26, 8, "Tuning:", 0, ""},
    {IDC_TUNING, K::ComboBox, kChordList, 0, 32, 5, 90, 130, "", 0, "Tuning"},
    {kNone, K::Static, kLabel, 0, 132, 7, 20, 8, "Capo:", 0, ""},
    {IDC_CAPO, K::ComboBox, kChordList, 0, 154, 5, 46, 130, "", 0, "Capo"},
    {IDC_DIAGRAM, K::Static, kChild | SS_OWNERDRAW | SS_NOTIFY | WS_TABSTOP, 0, 5, 21, 110, 110, "", 0,
     "Chord diagram"},
    {IDC_DIAGRAM_NAME, K::Static, kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP, 0, 122, 21, 113, 18, "", 0,
     "Chord name"},
    {kNone, K::Static, kLabel, 0, 122, 42, 113, 8, "Notes:", 0, ""},
    {IDC_DIAGRAM_NOTES, K::Static, kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP, 0, 122, 51, 113, 8, "", 0,
     "Notes"},
    {kNone, K::Static, kLabel, 0, 122, 63, 113, 8, "Tones:", 0, ""},
    {IDC_DIAGRAM_TONES, K::Static, kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP, 0, 122, 72, 113, 59, "", 0,
     "Tones"},
    {IDC_PREVIOUS, K::Button, kButton, 0, 5, 135, 44, 14, "&Previous", 0, "Previous"},
    {IDC_VOICING_POSITION, K::Static, kChild | SS_CENTER | SS_NOPREFIX | WS_GROUP, 0, 50, 138, 50, 8, "", 0,
     "Voicing"},
    {IDC_NEXT, K::Button, kButton, 0, 101, 135, 44, 14, "&Next", 0, "Next"},
    {kNone, K::Static, kLabel, 0, 5, 155, 50, 8, "Name a shape:", 0, ""},
    {IDC_SHAPE, K::Edit, kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 56, 153, 89, 12, "",
     0, "Name a shape"},
    {IDC_SHAPE_NAMES, K::Static, kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP, 0, 5, 169, 140, 26, "", 0,
     "Names of the shape"},
    {IDC_LEFT_HANDED, K::Button, kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 150, 137, 85, 10, "&Left-handed",
     0, "Left-handed"},
    {IDC_PLAY, K::Button, kButton, 0, 150, 153, 42, 14, "Pla&y", 0, "Play"},
    {IDCANCEL, K::Button, kButton, 0, 193, 153, 42, 14, "Close", 0, "Close"},
    {IDC_PLAY_REASON, K::Static, kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP, 0, 150, 169, 85, 16, "", 0,
     "Sound"},
};

// WS_EX_TOOLWINDOW gives a small caption and keeps the window off the taskbar. The contents leave
// a margin of 5 units: the right column ends at 122 + 113 = 235 of 240, and the shape's names end
// at 169 + 26 = 195 of 200.
constexpr DialogTemplate kDiagramDialog{
    .id = IDD_CHORD_DIAGRAM,
    .extended = true,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = WS_EX_TOOLWINDOW,
    .x = 0,
    .y = 0,
    .cx = 240,
    .cy = 200,
    .caption = "Chord Diagram",
    .language = 0x0409,
    .items = kDiagramItems,
};

}  // namespace

// The reference is to a constant that lasts as long as the program, so a caller may keep it.
const DialogTemplate& DiagramDialogTemplate()
{
    return kDiagramDialog;
}

const DialogTemplate& MainDialogTemplate()
{
    return kMainDialog;
}

const DialogTemplate& AboutDialogTemplate()
{
    return kAboutDialog;
}

// A new dialog needs a case here as well as its table, or a lookup by number will not find it.
const DialogTemplate* FindDialogTemplate(int id)
{
    switch (id) {
    case IDD_FRETLORE_DIALOG:
        return &kMainDialog;
    case IDD_ABOUTBOX:
        return &kAboutDialog;
    case IDD_CHORD_DIAGRAM:
        return &kDiagramDialog;
    // Numbers of other resources end here too: 101 is a string, so it gives null.
    default:
        return nullptr;
    }
}
