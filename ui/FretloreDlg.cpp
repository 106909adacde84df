/*
 * Runs the main window: binds its controls to members, fills the boxes from the data file, and
 * turns each pick in a chord list into a tab, its spoken form and a chord for the diagram window.
 * A letter is the key throughout: kChordLists gives its drop-down and tab box, and other lookups
 * give its control numbers and its chords. OnInitDialog binds the controls first, then fills the
 * boxes, then makes the first selections. Later picks go through OnSelChangeChordList, which looks
 * the tab up in the same m_ini that was handed to start-up.
 */
#include "ui/FretloreDlg.h"

#include "chords/ChordCatalogue.h"
#include "chords/ChordLookup.h"
#include "chords/DiagramSpeech.h"
#include "framework/Afx.h"
#include "platform/ExecutablePath.h"
#include "res/ChordListControls.h"
#include "res/ResourceIds.h"
#include "ui/AboutBox.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

// The lookup's result is dereferenced unchecked, so `letter` must be one the catalogue holds.
const ChordList& List(char letter)
{
    return *ChordCatalogue::Get().FindByLetter(letter);
}

const ChordListControls& Controls(char letter)
{
    return *FindChordListControls(letter);
}

// chords.ini beside the module the application was started from, or "" when
// that is unknown (so that loading fails and the user is told).
std::string DataFilePath()
{
    HINSTANCE module = AfxGetInstanceHandle();
    return module != nullptr ? FilePathBeside(module->fileName, kDataFileName) : std::string();
}

}  // namespace

// The rows must stay in letter order without a gap, because MembersOf finds a row by its distance
// from 'A' and DoDataExchange relies on A being first.
const CFretloreDlg::ChordListMembers CFretloreDlg::kChordLists[7] = {
    {'A', &CFretloreDlg::m_listA, &CFretloreDlg::m_tabA},
    {'B', &CFretloreDlg::m_listB, &CFretloreDlg::m_tabB},
    {'C', &CFretloreDlg::m_listC, &CFretloreDlg::m_tabC},
    {'D', &CFretloreDlg::m_listD, &CFretloreDlg::m_tabD},
    {'E', &CFretloreDlg::m_listE, &CFretloreDlg::m_tabE},
    {'F', &CFretloreDlg::m_listF, &CFretloreDlg::m_tabF},
    {'G', &CFretloreDlg::m_listG, &CFretloreDlg::m_tabG},
};

const CFretloreDlg::ChordListMembers& CFretloreDlg::MembersOf(char letter)
{
    // 'C' - 'A' is 2, the third row. Nothing checks the range, so only A to G may be passed.
    return kChordLists[letter - 'A'];
}

MessageEntry CFretloreDlg::OnPickIn(char letter)
{
    // The list's row of the table goes with the entry, so one handler serves all the lists and
    // learns from the row which one was picked in.
    return OnCommand<&CFretloreDlg::OnSelChangeChordList>(CBN_SELCHANGE, Controls(letter).list,
                                                          MembersOf(letter));
}

int CFretloreDlg::ControlOf(const StartupBox& box)
{
    switch (box.kind) {
    case StartupBox::Kind::Tab:
        return Controls(box.letter).tabBox;
    case StartupBox::Kind::Version:
        return IDC_VERSION;
    case StartupBox::Kind::Author:
        return IDC_AUTHOR;
    }
    // With no default label above, a compiler that checks switches over enums can point out a kind
    // added later.
    return kNoControlNumber;
}

CFretloreDlg::CFretloreDlg(CWnd* pParent) : CDialog(IDD_FRETLORE_DIALOG, pParent)
{
    // Loaded here so that the handle is ready before OnInitDialog sets it and OnPaint draws it.
    m_hIcon = LoadIcon(AfxFindResourceHandle(IDR_MAINFRAME, RT_GROUP_ICON), IDR_MAINFRAME);
}

CFretloreDlg::~CFretloreDlg() = default;

const MessageMap* CFretloreDlg::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        OnMessage<&CFretloreDlg::OnSysCommand>(WM_SYSCOMMAND),
        OnMessage<&CFretloreDlg::OnPaint>(WM_PAINT),
        OnMessage<&CFretloreDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
        OnPickIn('A'),
        OnCommand<&CFretloreDlg::OnAboutButton>(BN_CLICKED, IDC_ABOUT),
        OnPickIn('B'),
        OnPickIn('C'),
        OnPickIn('D'),
        OnPickIn('E'),
        OnPickIn('F'),
        OnPickIn('G'),
        OnCommand<&CFretloreDlg::OnChordDiagram>(kShortcutNotification, ID_CHORD_DIAGRAM),
    };
    // Static because the caller gets a pointer to it. The base class's map is named first, so
    // messages without an entry here can be looked up there.
    static const MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

void CFretloreDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AUTHOR, m_authorBox);
    DDX_Control(pDX, IDC_VERSION, m_versionBox);
    // In member order: the tab box of A, the lists from G back to A, the other
    // tab boxes from G back to B.
    DDX_Control(pDX, Controls('A').tabBox, m_tabA);
    for (auto it = std::rbegin(kChordLists); it != std::rend(kChordLists); ++it) {
        DDX_Control(pDX, Controls(it->letter).list, this->*it->list);
    }
    // Stopping one short of the end leaves out A, whose tab box is already bound above; binding
    // goes from G down to B.
    for (auto it = std::rbegin(kChordLists); it != std::rend(kChordLists) - 1; ++it) {
        DDX_Control(pDX, Controls(it->letter).tabBox, this->*it->tabBox);
    }
}

BOOL CFretloreDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // Our items follow the standard ones after one separator: the diagram
    // window's, then About, which stays last.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        std::string strDiagramMenu;
        LoadString(strDiagramMenu, IDS_CHORDDIAGRAM);
        std::string strAboutMenu;
        LoadString(strAboutMenu, IDS_ABOUTBOX);
        // One text is enough to need the separator. With neither, the menu would end in a bare
        // line.
        if (!strDiagramMenu.empty() || !strAboutMenu.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
        }
        AddDiagramCommands(pSysMenu, strDiagramMenu);
        if (!strAboutMenu.empty()) {
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu.c_str());
        }
    }

    // TRUE sets the large icon and FALSE the small one; both come from the same handle.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // Must come before the diagram's first chord below, which reads back the text this writes into
    // A's tab box.
    LoadChordData();

    // Selecting from code raises no selection change, so the tab boxes keep
    // what LoadChordData wrote.
    for (const ChordListMembers& members : kChordLists) {
        (this->*members.list).SetCurSel(0);
    }
    // Until the first pick the diagram window shows list A's chord.
    m_diagramDlg.ShowChord(LabelAt('A', 0), m_tabA.GetWindowText());
    // TRUE leaves it to the dialog to put the focus on its first control.
    return TRUE;
}

void CFretloreDlg::AddDiagramCommands(CMenu* pSysMenu, const std::string& strDiagramMenu)
{
    if (!strDiagramMenu.empty()) {
        pSysMenu->AppendMenu(MF_STRING, IDM_CHORDDIAGRAM, strDiagramMenu.c_str());
    }
    // Ctrl+D: no control of either window has D for a mnemonic.
    static const WindowBackend::Shortcut shortcuts[] = {
        {.key = 'D', .control = true, .command = static_cast<UINT>(ID_CHORD_DIAGRAM)},
    };
    // Set even when the menu text is empty, so the shortcut does not depend on the menu item.
    SetShortcuts(shortcuts);
}

void CFretloreDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    (void)lParam;
    // The system uses the low four bits of a system command for itself, so they are masked off
    // before comparing: 0xF012 becomes 0xF010. Our own command numbers must therefore have those
    // bits zero, or they would never match.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & 0xFFF0) == IDM_CHORDDIAGRAM) {
        OnChordDiagram();
    } else {
        // Moving, closing and the other standard commands depend on this; without it they would do
        // nothing.
        Default();
    }
}

int CFretloreDlg::IconOffset(int clientExtent, int iconExtent)
{
    // A client width of 101 with an icon of 32 gives 70 / 2 = 35, the exact 34.5 rounded up. A
    // width of 20 gives -11 / 2 = -5, so the larger icon sticks out on both sides.
    return (clientExtent - iconExtent + 1) / 2;
}

void CFretloreDlg::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
        // The background goes first, since it would otherwise cover the icon or show stale pixels
        // through its transparent parts.
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        const int x = IconOffset(rect.Width(), cxIcon);
        const int y = IconOffset(rect.Height(), cyIcon);
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        Default();
    }
}

HCURSOR CFretloreDlg::OnQueryDragIcon()
{
    // Windows lets an icon handle stand in for a cursor handle.
    return m_hIcon;
}

void CFretloreDlg::OnAboutButton()
{
    CAboutBox dlgAbout;
    dlgAbout.DoModal();
}

void CFretloreDlg::OnChordDiagram()
{
    // Where the diagram window cannot stand clear of this one, it leaves in
    // view the lists the user picks in, and the tab boxes and buttons
    // beside them.
    CChordDiagramDlg::OwnerParts parts;
    // Adds a control's frame in screen coordinates. A control that does not exist or has no area
    // is left out, as there is nothing to keep in view.
    const auto add = [this](std::vector<RECT>& to, int id) {
        if (CWnd* control = GetDlgItem(id)) {
            CRect frame;
            control->GetWindowRect(&frame);
            if (frame.Width() > 0 && frame.Height() > 0) {
                to.push_back(frame);
            }
        }
    };
    for (const ChordListMembers& members : kChordLists) {
        add(parts.lists, Controls(members.letter).list);
        add(parts.keep, Controls(members.letter).tabBox);
    }
    add(parts.keep, IDC_ABOUT);
    add(parts.keep, IDCANCEL);
    // The frames are measured afresh at each opening, because this window may have moved since the
    // last one.
    m_diagramDlg.Open(this, parts);
}

void CFretloreDlg::LoadChordData()
{
    const StartupFill fill = FillAtStartup(m_ini, DataFilePath());
    // On failure the user is told and no box is written, but OnInitDialog still carries on with
    // its selections.
    if (!fill.loaded) {
        MessageBox(kMissingDataFileText, nullptr, MB_OK);
        return;
    }
    for (const BoxText& box : fill.boxes) {
        if (box.box.kind == StartupBox::Kind::Tab) {
            // Position 0 is the chord that OnInitDialog selects afterwards, so its label belongs
            // to this start-up text.
            ShowTab(this->*MembersOf(box.box.letter).tabBox, LabelAt(box.box.letter, 0), box.text);
        } else {
            SetDlgItemText(ControlOf(box.box), box.text);
        }
    }
}

void CFretloreDlg::OnSelChangeChordList(const ChordListMembers& members)
{
    // This is -1 when nothing is selected, for which LabelAt gives an empty label.
    const int position = (this->*members.list).GetCurSel();
    const std::string label = LabelAt(members.letter, position);
    const std::string tab = TabTextForPosition(m_ini, List(members.letter), position);
    ShowTab(this->*members.tabBox, label, tab);
    // Whichever list was picked in, its chord replaces the one the diagram window had before.
    m_diagramDlg.ShowChord(label, tab);
}

std::string CFretloreDlg::LabelAt(char letter, int position)
{
    const ChordList& list = List(letter);
    // The range is checked while the position is still signed; cast first, -1 would turn into a
    // huge index.
    return position >= 0 && position < list.Count() ? list.items[static_cast<std::size_t>(position)].label
                                                    : std::string();
}

void CFretloreDlg::ShowTab(CEdit& box, const std::string& label, const std::string& tab)
{
    box.SetWindowText(tab);
    // The description is renewed with every text, or a screen reader would go on speaking the
    // previous chord.
    box.SetAccessibleDescription(SpokenChord(label, tab));
}
