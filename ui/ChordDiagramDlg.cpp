#include "ui/ChordDiagramDlg.h"

#include "framework/Afx.h"
#include "framework/WindowPlacement.h"
#include "res/ResourceIds.h"
#include "sound/StrumChord.h"
#include "sound/output/SoundOutput.h"
#include "ui/DiagramPainter.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

// Posted to the window when the sound question has its answer.
constexpr UINT WM_SOUND_ANSWERED = WM_APP + 1;

// What a typed shape is without the spaces around it.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A text as a screen reader should read it: its lines as a list.
std::string Spoken(const std::string& text)
{
    std::string spoken;
    for (const char c : text) {
        spoken += c == '\n' ? std::string(", ") : std::string(1, c);
    }
    return spoken;
}

}  // namespace

// Written by whoever answers, on its thread, and read on the window's. The
// window lets go of it as it goes: an answer after that reaches no window.
struct CChordDiagramDlg::SoundAnswer {
    std::mutex mutex;
    HWND window = nullptr;
    std::optional<std::string> reason;
};

CChordDiagramDlg::CChordDiagramDlg(CWnd* pParent, SoundQuestion askSound)
    : CDialog(IDD_CHORD_DIAGRAM, pParent),
      m_askSound(askSound ? std::move(askSound) : SoundQuestion(&AskSoundUnavailableReason))
{
    FindVoicings();  // of no chord yet: nothing to search
    m_view = ViewOfVoicing(m_voicings, m_voicing, Handedness::Right);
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
        OnMessage<&CChordDiagramDlg::OnSoundAnswered>(WM_SOUND_ANSWERED),
        OnCommand<&CChordDiagramDlg::OnLeftHandedClicked>(BN_CLICKED, IDC_LEFT_HANDED),
        OnCommand<&CChordDiagramDlg::OnPlay>(BN_CLICKED, IDC_PLAY),
        OnCommand<&CChordDiagramDlg::OnPrevious>(BN_CLICKED, IDC_PREVIOUS),
        OnCommand<&CChordDiagramDlg::OnNext>(BN_CLICKED, IDC_NEXT),
        OnCommand<&CChordDiagramDlg::OnTuningChanged>(CBN_SELCHANGE, IDC_TUNING),
        OnCommand<&CChordDiagramDlg::OnCapoChanged>(CBN_SELCHANGE, IDC_CAPO),
        OnCommand<&CChordDiagramDlg::OnShapeChanged>(EN_CHANGE, IDC_SHAPE),
        OnNotify<&CChordDiagramDlg::OnDiagramKey>(NM_KEYDOWN, IDC_DIAGRAM),
        OnNotify<&CChordDiagramDlg::OnDiagramClick>(NM_CLICK, IDC_DIAGRAM),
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
    m_voicing = 0;
    m_editor.reset();
    if (!m_shape.empty()) {
        m_shape.clear();
        if (m_hWnd != nullptr) {
            m_settingShape = true;
            m_shapeBox.SetWindowText("");
            m_settingShape = false;
        }
    }
    m_voicingsStale = true;
    Refresh();
}

void CChordDiagramDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIAGRAM, m_diagramBox);
    DDX_Control(pDX, IDC_LEFT_HANDED, m_leftHandedBox);
    DDX_Control(pDX, IDC_PLAY, m_playButton);
    DDX_Control(pDX, IDC_TUNING, m_tuningList);
    DDX_Control(pDX, IDC_CAPO, m_capoList);
    DDX_Control(pDX, IDC_SHAPE, m_shapeBox);
}

BOOL CChordDiagramDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_leftHandedBox.SetCheck(m_leftHanded ? BST_CHECKED : BST_UNCHECKED);
    for (const Tuning& tuning : TuningPresets()) {
        m_tuningList.AddString(tuning.name.c_str());
    }
    m_tuningList.SetCurSel(m_tuning);
    m_capoList.AddString("None");
    for (int fret = 1; fret <= Tuning::kHighestCapo; ++fret) {
        m_capoList.AddString(std::to_string(fret).c_str());
    }
    m_capoList.SetCurSel(m_capo);
    m_settingShape = true;
    m_shapeBox.SetWindowText(m_shape);
    m_settingShape = false;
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
    if (m_soundAnswer != nullptr) {
        const std::lock_guard lock(m_soundAnswer->mutex);
        m_soundAnswer->window = nullptr;
    }
    m_soundAnswer.reset();
    // The controls go with the window; a window made again binds its own.
    m_diagramBox.Detach();
    m_leftHandedBox.Detach();
    m_playButton.Detach();
    m_tuningList.Detach();
    m_capoList.Detach();
    m_shapeBox.Detach();
}

void CChordDiagramDlg::OnDrawItem(UINT nIDCtl, LPARAM lParam)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (nIDCtl != IDC_DIAGRAM || item == nullptr) {
        return;
    }
    CDC dc(item->hDC);
    PaintChordDiagram(dc, item->rcItem, m_view.diagram);
    if (item->itemState & ODS_FOCUS) {
        // The keyboard's cursor, or the whole box while there are no strings to be on.
        const ShapeEditor::Cursor cursor = Editor().GetCursor();
        const RECT spot = m_view.diagram.drawn ? DiagramSpotBox(item->rcItem, m_view.diagram.grid,
                                                                {cursor.string, cursor.fret})
                                               : RECT{};
        dc.DrawFocusRect(spot.right > spot.left ? spot : item->rcItem);
    }
}

void CChordDiagramDlg::OnLeftHandedClicked()
{
    m_leftHanded = m_leftHandedBox.GetCheck() == BST_CHECKED;
    Refresh();
}

void CChordDiagramDlg::OnPlay()
{
    if (!m_view.strings.empty()) {
        PlayPcm(StrumNotes(m_view.strings), kStrumSampleRate);
    }
}

void CChordDiagramDlg::OnPrevious()
{
    Step(-1);
}

void CChordDiagramDlg::OnNext()
{
    Step(1);
}

void CChordDiagramDlg::OnTuningChanged()
{
    Choose(m_tuning, m_tuningList.GetCurSel(), static_cast<int>(TuningPresets().size()));
}

void CChordDiagramDlg::OnCapoChanged()
{
    Choose(m_capo, m_capoList.GetCurSel(), Tuning::kHighestCapo + 1);
}

void CChordDiagramDlg::Choose(int& choice, int picked, int count)
{
    if (picked < 0 || picked >= count || picked == choice) {
        return;
    }
    choice = picked;
    m_voicing = 0;
    m_editor.reset();
    FindVoicings();
    Refresh();
}

void CChordDiagramDlg::OnShapeChanged()
{
    if (m_settingShape) {
        return;
    }
    const std::string shape = Trimmed(m_shapeBox.GetWindowText());
    if (shape == m_shape) {
        return;
    }
    m_shape = shape;
    m_editor.reset();  // typed: playing on the diagram starts again from it
    Refresh();
}

void CChordDiagramDlg::OnDiagramKey(const NMKEY& key)
{
    ShapeEditor& editor = Editor();
    // Left and right as the strings stand on the screen, mirrored for the left hand.
    const int right = m_leftHanded ? -1 : 1;
    const ShapeEditor::Cursor before = editor.GetCursor();
    switch (key.nVKey) {
    case VK_LEFT:
        editor.MoveCursor(-right, 0);
        break;
    case VK_RIGHT:
        editor.MoveCursor(right, 0);
        break;
    case VK_UP:
        editor.MoveCursor(0, -1);
        break;
    case VK_DOWN:
        editor.MoveCursor(0, 1);
        break;
    case VK_HOME:
        editor.MoveCursorTo(m_leftHanded ? editor.Strings() - 1 : 0, before.fret);
        break;
    case VK_END:
        editor.MoveCursorTo(m_leftHanded ? 0 : editor.Strings() - 1, before.fret);
        break;
    case VK_SPACE:
        if (editor.PressAtCursor()) {
            PlayedOn(editor.SpokenChange(before.string));
        }
        return;
    default:
        return;
    }
    if (!(editor.GetCursor() == before)) {
        m_diagramBox.AnnounceChange(editor.SpokenCursor());
        m_diagramBox.Invalidate();
    }
}

void CChordDiagramDlg::OnDiagramClick(const NMMOUSE& click)
{
    if (!m_view.diagram.drawn) {
        return;  // words: no strings to click on
    }
    CRect box;
    m_diagramBox.GetClientRect(&box);
    const std::optional<DiagramSpot> spot = DiagramSpotAt(box, m_view.diagram.grid, click.pt);
    if (!spot) {
        return;
    }
    ShapeEditor& editor = Editor();
    editor.MoveCursorTo(spot->string, spot->fret);
    const bool changed =
        spot->fret == 0 ? editor.CycleOpenMuted(spot->string) : editor.SetOrClear(spot->string, spot->fret);
    if (changed) {
        PlayedOn(editor.SpokenChange(spot->string));
    }
}

ShapeEditor& CChordDiagramDlg::Editor()
{
    if (!m_editor) {
        m_editor.emplace(CurrentTuning(), m_capo);
        if (!m_view.frets.empty()) {
            m_editor->SetShape(m_view.frets);
        }
    }
    if (m_view.diagram.drawn && m_view.diagram.fretsShown > 0) {
        m_editor->SetShownFrets(m_view.diagram.firstFret,
                                m_view.diagram.firstFret + m_view.diagram.fretsShown - 1);
    }
    return *m_editor;
}

void CChordDiagramDlg::PlayedOn(const std::string& said)
{
    m_shape = m_editor->TabText();
    m_settingShape = true;
    m_shapeBox.SetWindowText(m_shape);
    m_settingShape = false;
    Refresh();
    Editor();  // the frets shown may have moved with the shape
    m_diagramBox.AnnounceChange(said);
}

const Tuning& CChordDiagramDlg::CurrentTuning() const
{
    return TuningPresets()[static_cast<std::size_t>(m_tuning)];
}

void CChordDiagramDlg::FindVoicings()
{
    m_voicings = FindChordVoicings(m_label, m_tab, CurrentTuning(), m_capo);
    m_voicingsStale = false;
}

void CChordDiagramDlg::Step(int by)
{
    const int count = m_voicings.Count();
    if (!m_shape.empty() || count < 2) {
        return;
    }
    m_voicing = ((m_voicing + by) % count + count) % count;
    m_editor.reset();
    Refresh();
}

void CChordDiagramDlg::Refresh()
{
    // Nothing shows before the window is made: the voicings wait for it.
    if (m_hWnd == nullptr) {
        return;
    }
    if (m_voicingsStale) {
        FindVoicings();
    }
    const Handedness hand = m_leftHanded ? Handedness::Left : Handedness::Right;
    m_view = m_shape.empty() ? ViewOfVoicing(m_voicings, m_voicing, hand)
                             : ViewOfShape(m_shape, CurrentTuning(), m_capo, hand);
    const bool stepping = m_shape.empty();
    ShowText(IDC_DIAGRAM_NAME, m_view.title);
    ShowText(IDC_DIAGRAM_NOTES, m_view.notes);
    ShowText(IDC_DIAGRAM_TONES, m_view.tones);
    ShowText(IDC_SHAPE_NAMES, m_view.names);
    ShowText(IDC_VOICING_POSITION, stepping ? PositionText(m_voicing, m_voicings.Count()) : "");
    for (const int id : {IDC_PREVIOUS, IDC_NEXT}) {
        if (CWnd* button = GetDlgItem(id)) {
            button->EnableWindow(stepping && m_voicings.Count() > 1);
            button->SetAccessibleDescription(
                stepping ? "voicing " + PositionText(m_voicing, m_voicings.Count()) : std::string());
        }
    }
    m_tuningList.SetAccessibleDescription(CurrentTuning().Text());
    m_capoList.SetAccessibleDescription(m_capo == 0 ? std::string("no capo")
                                                    : "capo at fret " + std::to_string(m_capo) +
                                                          ", frets counted from it");
    m_shapeBox.SetAccessibleDescription(
        m_shape.empty() ? "a tab, one symbol a string, low string first, as x32010" : Spoken(m_view.names));
    m_diagramBox.SetAccessibleDescription(m_view.spoken);
    m_diagramBox.Invalidate();
}

void CChordDiagramDlg::OfferPlay()
{
    // Asking may take a while (the sound library starts, a server answers):
    // the window opens without waiting for it.
    m_playButton.EnableWindow(FALSE);
    auto answer = std::make_shared<SoundAnswer>();
    answer->window = m_hWnd;
    m_soundAnswer = answer;
    m_askSound([answer](const std::string& reason) {
        const std::lock_guard lock(answer->mutex);
        answer->reason = reason;
        if (answer->window != nullptr) {
            AfxPostMessage(answer->window, WM_SOUND_ANSWERED);
        }
    });
}

void CChordDiagramDlg::OnSoundAnswered()
{
    std::optional<std::string> reason;
    if (m_soundAnswer != nullptr) {
        const std::lock_guard lock(m_soundAnswer->mutex);
        reason = m_soundAnswer->reason;
    }
    if (reason) {
        ShowPlay(*reason);
    }
}

void CChordDiagramDlg::ShowPlay(const std::string& reason)
{
    // The window is never active, so a tooltip alone would never show: the
    // reason stands beside the button too.
    m_playButton.EnableWindow(reason.empty());
    m_playButton.SetToolTip(reason);
    m_playButton.SetAccessibleDescription(reason);
    ShowText(IDC_PLAY_REASON, reason);
}

void CChordDiagramDlg::ShowText(int id, const std::string& text)
{
    CWnd* label = GetDlgItem(id);
    if (label == nullptr) {
        return;
    }
    label->SetWindowText(text);
    // A label is heard by its name ("Notes"); what it says is its description.
    label->SetAccessibleDescription(Spoken(text));
}
