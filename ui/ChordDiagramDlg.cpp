#include "ui/ChordDiagramDlg.h"

#include "chords/DiagramSpeech.h"
#include "res/ResourceIds.h"
#include "sound/StrumChord.h"
#include "sound/output/SoundOutput.h"
#include "ui/DiagramPainter.h"

#include <algorithm>

namespace {

// The notes that sound, low E first: "A E A C# E".
std::string NotesText(const ChordDiagram& diagram)
{
    std::string text;
    for (const std::string& note : diagram.notes) {
        if (!note.empty()) {
            text += (text.empty() ? "" : " ") + note;
        }
    }
    return text;
}

// One tone a line, by role: "root A", "third C#", ...
std::string TonesText(const ChordDiagram& diagram)
{
    std::string text;
    for (const ChordTone& tone : diagram.tones) {
        text += (text.empty() ? "" : "\n") + tone.role + " " + tone.name;
    }
    return text;
}

}  // namespace

CChordDiagramDlg::CChordDiagramDlg(CWnd* pParent) : CDialog(IDD_CHORD_DIAGRAM, pParent)
{
    m_diagram = MakeChordDiagram(m_label, m_tab, Handedness::Right);
}

CChordDiagramDlg::~CChordDiagramDlg()
{
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

const MessageMap* CChordDiagramDlg::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        OnMessage<&CChordDiagramDlg::OnDrawItem>(WM_DRAWITEM),
        OnMessage<&CChordDiagramDlg::OnDestroy>(WM_DESTROY),
        OnCommand<&CChordDiagramDlg::OnLeftHandedClicked>(BN_CLICKED, IDC_LEFT_HANDED),
        OnCommand<&CChordDiagramDlg::OnPlay>(BN_CLICKED, IDC_PLAY),
    };
    static const MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

BOOL CChordDiagramDlg::Open(CWnd* owner)
{
    if (m_hWnd == nullptr) {
        if (!Create(IDD_CHORD_DIAGRAM, owner)) {
            return FALSE;
        }
        // Beside the main window, not over the lists the user picks in.
        if (owner != nullptr) {
            CRect ownerFrame;
            CRect frame;
            owner->GetWindowRect(&ownerFrame);
            GetWindowRect(&frame);
            const POINT at = PlaceBeside(ownerFrame, frame, owner->GetWorkArea());
            SetWindowPosition(at.x, at.y);
        }
    }
    // A window that is up stays as it is: showing it again could only stir
    // the activation.
    if (!IsWindowVisible()) {
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    return TRUE;
}

POINT CChordDiagramDlg::PlaceBeside(const RECT& owner, const RECT& window, const RECT& workArea)
{
    constexpr int kGap = 8;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const POINT right{owner.right + kGap, owner.top};
    const bool known = workArea.right > workArea.left && workArea.bottom > workArea.top;
    if (!known) {
        return right;
    }
    const auto clampX = [&](int x) { return std::max(workArea.left, std::min(x, workArea.right - width)); };
    const auto clampY = [&](int y) { return std::max(workArea.top, std::min(y, workArea.bottom - height)); };
    // Beside it first, at its right then at its left; then under it, then
    // above it: anywhere that leaves the whole main window in view.
    if (right.x + width <= workArea.right) {
        return {right.x, clampY(right.y)};
    }
    if (owner.left - kGap - width >= workArea.left) {
        return {owner.left - kGap - width, clampY(owner.top)};
    }
    if (owner.bottom + kGap + height <= workArea.bottom) {
        return {clampX(owner.left), owner.bottom + kGap};
    }
    if (owner.top - kGap - height >= workArea.top) {
        return {clampX(owner.left), owner.top - kGap - height};
    }
    // No room anywhere: against the right edge, over the tab boxes (which the
    // diagram repeats) rather than the lists.
    return {clampX(right.x), clampY(right.y)};
}

void CChordDiagramDlg::ShowChord(const std::string& label, const std::string& tab)
{
    m_label = label;
    m_tab = tab;
    Refresh();
}

void CChordDiagramDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIAGRAM, m_diagramBox);
    DDX_Control(pDX, IDC_LEFT_HANDED, m_leftHandedBox);
    DDX_Control(pDX, IDC_PLAY, m_playButton);
}

BOOL CChordDiagramDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_leftHandedBox.SetCheck(m_leftHanded ? BST_CHECKED : BST_UNCHECKED);
    OfferPlay();
    Refresh();
    // FALSE: the focus stays where it was, in the list the user picks in.
    return FALSE;
}

void CChordDiagramDlg::OnCancel()
{
    StopPcm();
    ShowWindow(SW_HIDE);
}

void CChordDiagramDlg::OnDestroy()
{
    StopPcm();
    // The controls go with the window; a window made again binds its own.
    m_diagramBox.Detach();
    m_leftHandedBox.Detach();
    m_playButton.Detach();
}

void CChordDiagramDlg::OnDrawItem(UINT nIDCtl, LPARAM lParam)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (nIDCtl != IDC_DIAGRAM || item == nullptr) {
        return;
    }
    CDC dc(item->hDC);
    PaintChordDiagram(dc, item->rcItem, m_diagram);
}

void CChordDiagramDlg::OnLeftHandedClicked()
{
    m_leftHanded = m_leftHandedBox.GetCheck() == BST_CHECKED;
    Refresh();
}

void CChordDiagramDlg::OnPlay()
{
    if (m_diagram.drawn) {
        const std::vector<std::int16_t> samples = StrumChord(m_diagram.tab);
        PlayPcm(samples, kStrumSampleRate);
    }
}

void CChordDiagramDlg::Refresh()
{
    m_diagram = MakeChordDiagram(m_label, m_tab, m_leftHanded ? Handedness::Left : Handedness::Right);
    if (m_hWnd == nullptr) {
        return;
    }
    SetDlgItemText(IDC_DIAGRAM_NAME, m_label);
    SetDlgItemText(IDC_DIAGRAM_NOTES, NotesText(m_diagram));
    SetDlgItemText(IDC_DIAGRAM_TONES, TonesText(m_diagram));
    const std::string spoken = SpokenChord(m_label, m_tab);
    m_diagramBox.SetAccessibleDescription(spoken.empty() ? m_diagram.problem : spoken);
    m_diagramBox.Invalidate();
}

void CChordDiagramDlg::OfferPlay()
{
    const std::string reason = SoundUnavailableReason();
    m_playButton.EnableWindow(reason.empty());
    m_playButton.SetToolTip(reason);
}
