#include "ui/FretloreDlg.h"

#include "chords/ChordCatalogue.h"
#include "chords/ChordLookup.h"
#include "chords/ExecutablePath.h"
#include "res/ResourceIds.h"
#include "ui/AboutBox.h"
#include "ui/framework/Afx.h"

#include <string>

namespace {

const ChordList& List(char letter)
{
    return *ChordCatalogue::Get().FindByLetter(letter);
}

// chords.ini beside the module the application was started from, or "" when
// that is unknown (so that loading fails and the user is told).
std::string DataFilePath()
{
    HINSTANCE module = AfxGetInstanceHandle();
    return module != nullptr ? DataFilePathBeside(module->fileName) : std::string();
}

}  // namespace

CFretloreDlg::CFretloreDlg(CWnd* pParent) : CDialog(IDD_FRETLORE_DIALOG, pParent)
{
    m_hIcon = LoadIcon(AfxFindResourceHandle(IDR_MAINFRAME, RT_GROUP_ICON), IDR_MAINFRAME);
}

CFretloreDlg::~CFretloreDlg() = default;

const MessageMap* CFretloreDlg::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        OnMessage<&CFretloreDlg::OnSysCommand>(WM_SYSCOMMAND),
        OnMessage<&CFretloreDlg::OnPaint>(WM_PAINT),
        OnMessage<&CFretloreDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
        OnCommand<&CFretloreDlg::OnSelChangeChordList>(CBN_SELCHANGE, IDC_LIST_A, List('A')),
        OnCommand<&CFretloreDlg::OnAboutButton>(BN_CLICKED, IDC_ABOUT),
        OnCommand<&CFretloreDlg::OnSelChangeChordList>(CBN_SELCHANGE, IDC_LIST_B, List('B')),
        OnCommand<&CFretloreDlg::OnSelChangeChordList>(CBN_SELCHANGE, IDC_LIST_C, List('C')),
        OnCommand<&CFretloreDlg::OnSelChangeChordList>(CBN_SELCHANGE, IDC_LIST_D, List('D')),
        OnCommand<&CFretloreDlg::OnSelChangeChordList>(CBN_SELCHANGE, IDC_LIST_E, List('E')),
        OnCommand<&CFretloreDlg::OnSelChangeChordList>(CBN_SELCHANGE, IDC_LIST_F, List('F')),
        OnCommand<&CFretloreDlg::OnSelChangeChordList>(CBN_SELCHANGE, IDC_LIST_G, List('G')),
    };
    static const MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

void CFretloreDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AUTHOR, m_authorBox);
    DDX_Control(pDX, IDC_VERSION, m_versionBox);
    DDX_Control(pDX, IDC_TAB_A, m_tabA);
    DDX_Control(pDX, IDC_LIST_G, m_listG);
    DDX_Control(pDX, IDC_LIST_F, m_listF);
    DDX_Control(pDX, IDC_LIST_E, m_listE);
    DDX_Control(pDX, IDC_LIST_D, m_listD);
    DDX_Control(pDX, IDC_LIST_C, m_listC);
    DDX_Control(pDX, IDC_LIST_B, m_listB);
    DDX_Control(pDX, IDC_LIST_A, m_listA);
    DDX_Control(pDX, IDC_TAB_G, m_tabG);
    DDX_Control(pDX, IDC_TAB_F, m_tabF);
    DDX_Control(pDX, IDC_TAB_E, m_tabE);
    DDX_Control(pDX, IDC_TAB_D, m_tabD);
    DDX_Control(pDX, IDC_TAB_C, m_tabC);
    DDX_Control(pDX, IDC_TAB_B, m_tabB);
}

BOOL CFretloreDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // The About item goes last in the system menu, after a separator.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        std::string strAboutMenu;
        LoadString(strAboutMenu, IDS_ABOUTBOX);
        if (!strAboutMenu.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu.c_str());
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    LoadChordData();

    // Selecting from code raises no selection change, so the tab boxes keep
    // what LoadChordData wrote.
    m_listA.SetCurSel(0);
    m_listB.SetCurSel(0);
    m_listC.SetCurSel(0);
    m_listD.SetCurSel(0);
    m_listE.SetCurSel(0);
    m_listF.SetCurSel(0);
    m_listG.SetCurSel(0);
    return TRUE;
}

void CFretloreDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    (void)lParam;
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else {
        Default();
    }
}

int CFretloreDlg::IconOffset(int clientExtent, int iconExtent)
{
    return (clientExtent - iconExtent + 1) / 2;
}

void CFretloreDlg::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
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
    return m_hIcon;
}

void CFretloreDlg::OnAboutButton()
{
    CAboutBox dlgAbout;
    dlgAbout.DoModal();
}

void CFretloreDlg::LoadChordData()
{
    const StartupFill fill = FillAtStartup(m_ini, DataFilePath());
    if (!fill.loaded) {
        MessageBox(kMissingDataFileText, nullptr, MB_OK);
        return;
    }
    for (const BoxText& box : fill.boxes) {
        SetDlgItemText(box.box, box.text);
    }
}

void CFretloreDlg::OnSelChangeChordList(const ChordList& list)
{
    const int position = ListControl(list).GetCurSel();
    TabBox(list).SetWindowText(TabTextForPosition(m_ini, list, position));
}

CComboBox& CFretloreDlg::ListControl(const ChordList& list)
{
    switch (list.letter) {
    case 'A':
        return m_listA;
    case 'B':
        return m_listB;
    case 'C':
        return m_listC;
    case 'D':
        return m_listD;
    case 'E':
        return m_listE;
    case 'F':
        return m_listF;
    default:
        return m_listG;
    }
}

CEdit& CFretloreDlg::TabBox(const ChordList& list)
{
    switch (list.letter) {
    case 'A':
        return m_tabA;
    case 'B':
        return m_tabB;
    case 'C':
        return m_tabC;
    case 'D':
        return m_tabD;
    case 'E':
        return m_tabE;
    case 'F':
        return m_tabF;
    default:
        return m_tabG;
    }
}
