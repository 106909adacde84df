#pragma once

// The main window: seven chord lists A to G, a tab box beside each, the data
// file's version and author, About and Exit; beside it, on demand, the
// diagram window of the last picked chord.

#include "framework/Dialog.h"
#include "ini/IniDocument.h"
#include "ui/ChordDiagramDlg.h"

struct StartupBox;

class CFretloreDlg : public CDialog {
public:
    explicit CFretloreDlg(CWnd* pParent = nullptr);
    ~CFretloreDlg() override;

    const MessageMap* GetMessageMap() const override;

    // Where the minimised window's icon goes along one axis: centred in the
    // client area, rounding half up, truncated toward zero when the icon is
    // the larger.
    static int IconOffset(int clientExtent, int iconExtent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnAboutButton();
    // Opens the diagram window, or brings it back, leaving the focus where it is.
    void OnChordDiagram();

    // Loads chords.ini from the program's directory and fills the nine boxes,
    // or tells the user that the file is missing.
    void LoadChordData();
    // One chord list's members: its letter, its drop-down and its tab box.
    struct ChordListMembers {
        char letter;
        CComboBox CFretloreDlg::*list;
        CEdit CFretloreDlg::*tabBox;
    };
    // Shows in the list's tab box the tab of the chord picked in it.
    void OnSelChangeChordList(const ChordListMembers& members);
    // The control number of a start-up text's box.
    static int ControlOf(const StartupBox& box);

private:
    // The seven lists' members, A to G.
    static const ChordListMembers kChordLists[7];
    static const ChordListMembers& MembersOf(char letter);
    // The message table's entry for a pick in list `letter`.
    static MessageEntry OnPickIn(char letter);
    // Writes `tab` into `box`, with the spoken form of chord `label` fingered
    // so for screen readers.
    static void ShowTab(CEdit& box, const std::string& label, const std::string& tab);
    // The label of the chord at `position` of list `letter`, or "" for none.
    static std::string LabelAt(char letter, int position);
    // The system menu's item for the diagram window (text `strDiagramMenu`,
    // none when it is empty), and its shortcut.
    void AddDiagramCommands(CMenu* pSysMenu, const std::string& strDiagramMenu);

    CIniDocument m_ini;
    CEdit m_authorBox;
    CEdit m_versionBox;
    CEdit m_tabA;
    CComboBox m_listG;
    CComboBox m_listF;
    CComboBox m_listE;
    CComboBox m_listD;
    CComboBox m_listC;
    CComboBox m_listB;
    CComboBox m_listA;
    CEdit m_tabG;
    CEdit m_tabF;
    CEdit m_tabE;
    CEdit m_tabD;
    CEdit m_tabC;
    CEdit m_tabB;
    HICON m_hIcon = nullptr;
    CChordDiagramDlg m_diagramDlg;
};
