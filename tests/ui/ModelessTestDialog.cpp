/*
 * Puts together a small modeless dialog from a compile-time template and keeps a record, in public
 * members, of what reaches it. Messages come in through the map, and their handlers only append to
 * a list or raise a counter, so a case can drive the window and then read the members. The
 * resource source at the end answers for this one template and hands other requests to the
 * program's resources.
 */
#include "ModelessTestDialog.h"

#include "framework/WindowStyles.h"
#include "res/FretloreResources.h"

namespace {

using K = ControlKind;
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// The order here is also the tab order. The list's height of 60 includes its dropped part, so it
// runs past the buttons at 52 without covering them while closed.
constexpr DialogItemTemplate kItems[] = {
    {CModelessTestDlg::kAutoCheck, K::Button, kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 7, 80, 10,
     "&Left-handed", 0, ""},
    {CModelessTestDlg::kPlainCheck, K::Button, kChild | BS_CHECKBOX | WS_TABSTOP, 0, 7, 20, 80, 10, "&Marked",
     0, ""},
    {CModelessTestDlg::kList, K::ComboBox, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 7, 33, 80,
     60, "", 0, ""},
    {CModelessTestDlg::kPlay, K::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0, 7, 52, 50, 14,
     "&Play", 0, ""},
    {IDCANCEL, K::Button, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 60, 52, 50, 14, "Close", 0, ""},
};

// Hidden when made: it is shown without taking the focus.
constexpr DialogTemplate kTemplate{
    .id = static_cast<int>(CModelessTestDlg::kTemplateId),
    .extended = false,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = 0,
    .x = 0,
    .y = 0,
    .cx = 120,
    .cy = 73,
    .caption = "Modeless test",
    .language = 0,
    .items = kItems,
};

}  // namespace

const char* const CModelessTestDlg::kCaption = "Modeless test";
const char* const CModelessTestDlg::kPlayToolTip = "No sound device";

CModelessTestDlg::CModelessTestDlg() : CDialog(kTemplateId) {}

// Close has no entry here, so IDCANCEL is left to the base map that this one chains to.
const MessageMap* CModelessTestDlg::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        OnCommand<&CModelessTestDlg::OnAutoCheck>(BN_CLICKED, kAutoCheck),
        OnCommand<&CModelessTestDlg::OnPlainCheck>(BN_CLICKED, kPlainCheck),
        OnCommand<&CModelessTestDlg::OnShortcut>(kShortcutNotification, kShortcutCommand),
        OnMessage<&CModelessTestDlg::OnPosted>(kPosted),
    };
    static const MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

BOOL CModelessTestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The command must match the map's kShortcutNotification entry, or Ctrl+D would find no
    // handler.
    const WindowBackend::Shortcut shortcuts[] = {{.key = 'D', .control = true, .command = kShortcutCommand}};
    SetShortcuts(shortcuts);
    if (CWnd* play = GetDlgItem(kPlay)) {
        play->SetToolTip(kPlayToolTip);
    }
    // TRUE, as most dialogs answer: the focus goes to the first check box,
    // which must still not take it from the owner while this one is hidden.
    return TRUE;
}

void CModelessTestDlg::OnPosted(UINT wParam, LPARAM)
{
    // Repeats are kept: posting 4, 4, 2 leaves exactly those three values.
    postsHeard.push_back(wParam);
}

void CModelessTestDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kAutoCheck, m_autoCheck);
    DDX_Control(pDX, kPlainCheck, m_plainCheck);
}

void CModelessTestDlg::PostNcDestroy()
{
    // Counts without deleting the object, whose members can still be read once the window has
    // gone.
    ++windowsGone;
}

void CModelessTestDlg::OnAutoCheck()
{
    clicks.push_back(kAutoCheck);
}

void CModelessTestDlg::OnPlainCheck()
{
    // BS_CHECKBOX does not toggle itself and nothing is set here, so a click is noted but the mark
    // stays as it was.
    clicks.push_back(kPlainCheck);
}

void CModelessTestDlg::OnShortcut()
{
    ++shortcutsHeard;
}

const ModelessTestResources& ModelessTestResources::Get()
{
    static const ModelessTestResources resources;
    return resources;
}

const DialogTemplate* ModelessTestResources::FindDialog(int id) const
{
    // The test dialog's number is compared first, so 900 gives this template even if the program
    // has a dialog with that number.
    return id == kTemplate.id ? &kTemplate : FretloreResources::Get().FindDialog(id);
}

std::span<const std::uint8_t> ModelessTestResources::FindDialogInit(int id) const
{
    // Asked for 900 too, since the test template brings no initial data of its own.
    return FretloreResources::Get().FindDialogInit(id);
}

std::optional<std::string_view> ModelessTestResources::FindString(int id) const
{
    return FretloreResources::Get().FindString(id);
}

std::span<const std::uint8_t> ModelessTestResources::FindIconGroup(int id) const
{
    return FretloreResources::Get().FindIconGroup(id);
}

std::span<const std::uint8_t> ModelessTestResources::FindBitmap(int id) const
{
    return FretloreResources::Get().FindBitmap(id);
}
