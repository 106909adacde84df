#include "ui/ChordDiagramDlg.h"

#include "chords/DiagramSpeech.h"
#include "framework/WindowPlacement.h"
#include "res/ResourceIds.h"
#include "sound/StrumChord.h"
#include "sound/output/SoundOutput.h"
#include "ui/DiagramPainter.h"

#include <algorithm>
#include <tuple>
#include <vector>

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

BOOL CChordDiagramDlg::Open(CWnd* owner, const OwnerParts& parts)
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
            const POINT at = PlaceBeside(ownerFrame, frame, owner->GetWorkArea(), parts);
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

POINT CChordDiagramDlg::PlaceBeside(const RECT& owner, const RECT& window, const RECT& workArea,
                                    const OwnerParts& parts)
{
    constexpr int kGap = 8;
    const SIZE size{window.right - window.left, window.bottom - window.top};
    const POINT right{owner.right + kGap, owner.top};
    if (!IsKnownArea(workArea)) {
        return right;
    }
    const auto inside = [&](POINT at) { return KeepInside(at, size, workArea); };
    // Beside it first, at its right then at its left; then under it, then
    // above it: anywhere that leaves the whole main window in view.
    if (right.x + size.cx <= workArea.right) {
        return inside(right);
    }
    if (owner.left - kGap - size.cx >= workArea.left) {
        return inside({owner.left - kGap - size.cx, owner.top});
    }
    if (owner.bottom + kGap + size.cy <= workArea.bottom) {
        return inside({owner.left, owner.bottom + kGap});
    }
    if (owner.top - kGap - size.cy >= workArea.top) {
        return inside({owner.left, owner.top - kGap - size.cy});
    }

    // No room anywhere: against an edge of the work area, at the right
    // first, slid along it level with the owner's edges or clear of one of
    // its parts. Of those places the one over none of the parts to keep,
    // then over the least of the lists, then clear of the owner's caption,
    // then over the least of the owner, wins; the earlier one where they tie.
    std::vector<int> ys{owner.top, owner.bottom - size.cy};
    std::vector<int> xs{owner.left, owner.right - size.cx};
    for (const std::vector<RECT>* group : {&parts.lists, &parts.keep}) {
        for (const RECT& part : *group) {
            ys.insert(ys.end(), {part.bottom + kGap, part.top - kGap - size.cy});
            xs.insert(xs.end(), {part.right + kGap, part.left - kGap - size.cx});
        }
    }
    std::vector<POINT> places;
    for (const int x : {workArea.right - size.cx, workArea.left}) {
        for (const int y : ys) {
            places.push_back(inside({x, y}));
        }
    }
    for (const int y : {workArea.bottom - size.cy, workArea.top}) {
        for (const int x : xs) {
            places.push_back(inside({x, y}));
        }
    }
    const auto covered = [](const RECT& a, const RECT& b) {
        const long long w = std::max(0, std::min(a.right, b.right) - std::max(a.left, b.left));
        const long long h = std::max(0, std::min(a.bottom, b.bottom) - std::max(a.top, b.top));
        return w * h;
    };
    // Above its parts the owner has its caption, with its buttons.
    RECT caption{owner.left, owner.top, owner.right, owner.top};
    bool anyPart = false;
    for (const std::vector<RECT>* group : {&parts.lists, &parts.keep}) {
        for (const RECT& part : *group) {
            caption.bottom = anyPart ? std::min<int>(caption.bottom, part.top) : part.top;
            anyPart = true;
        }
    }
    const auto cost = [&](POINT at) {
        const RECT placed{at.x, at.y, at.x + size.cx, at.y + size.cy};
        bool overKeep = false;
        for (const RECT& part : parts.keep) {
            overKeep = overKeep || covered(placed, part) > 0;
        }
        long long overLists = 0;
        for (const RECT& part : parts.lists) {
            overLists += covered(placed, part);
        }
        return std::tuple(overKeep, overLists, covered(placed, caption) > 0, covered(placed, owner));
    };
    POINT best = places.front();
    auto bestCost = cost(best);
    for (const POINT at : places) {
        if (const auto c = cost(at); c < bestCost) {
            best = at;
            bestCost = c;
        }
    }
    return best;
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
