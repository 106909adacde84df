#pragma once

// The chord diagram window: a small modeless window beside the main window
// that draws the last picked chord, names its notes and tones, mirrors it for
// a left-handed player and plays it. It is a finder too: it steps through the
// chord's voicings in any tuning with a capo, and names a shape typed into
// it. It never takes the focus from the list the user picks in, and writes
// nothing: its choices hold for the run.

#include "chords/ChordDiagram.h"
#include "chords/FinderView.h"
#include "chords/ShapeEditor.h"
#include "framework/Dialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CChordDiagramDlg : public CDialog {
public:
    // How the window learns whether sound can be played: the question is
    // handed the callback to answer, which it calls once, on any thread (the
    // sound output asks on a thread of its own; a test's may answer late or
    // never).
    using SoundQuestion = std::function<void(std::function<void(const std::string& reason)> answered)>;

    explicit CChordDiagramDlg(CWnd* pParent = nullptr, SoundQuestion askSound = {});
    ~CChordDiagramDlg() override;

    const MessageMap* GetMessageMap() const override;

    // What of the owner must stay in view where the window cannot leave all
    // of it (screen pixels): where the user picks, and what the user reads
    // and presses beside that.
    struct OwnerParts {
        std::vector<RECT> lists;
        std::vector<RECT> keep;
    };

    // Makes the window on first use, owned by `owner`, and shows it, or
    // brings it back; either way without taking the activation or the focus.
    BOOL Open(CWnd* owner, const OwnerParts& parts = {});
    // Shows the chord `label`, voicing 1: in standard tuning without a capo
    // its bundled tab `tab` (which may be no tab at all). A typed shape gives
    // way to it.
    void ShowChord(const std::string& label, const std::string& tab);

    // Where a window of `window`'s size goes beside `owner`: to its right, top
    // edges level, else to its left, else under or above it, kept inside
    // `workArea` (when it is known, not empty). Where none has room, against
    // an edge of the work area: over none of `parts.keep` while some place
    // is, then over as little of the lists as can be, clear of the owner's
    // caption (above all its parts) where it can be, and over as little of
    // the owner as can be.
    // Screen pixels (frames); the top-left corner.
    static POINT PlaceBeside(const RECT& owner, const RECT& window, const RECT& workArea,
                             const OwnerParts& parts = {});

    bool IsLeftHanded() const { return m_leftHanded; }
    const ChordDiagram& Diagram() const { return m_view.diagram; }
    const FinderView& View() const { return m_view; }
    // The voicing shown, from 0, and how many the chord has in the tuning.
    int VoicingIndex() const { return m_voicing; }
    int VoicingCount() const { return m_voicings.Count(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Close, Escape and the close box hide the window and stop the sound.
    void OnCancel() override;

    // The window goes (closed with its owner, or destroyed): the sound stops,
    // and the chord and the left-handed choice stay for the next Open.
    void OnDestroy();
    // The answer to whether sound can be played has come.
    void OnSoundAnswered();
    void OnDrawItem(UINT nIDCtl, LPARAM lParam);
    void OnLeftHandedClicked();
    void OnPlay();
    void OnPrevious();
    void OnNext();
    void OnTuningChanged();
    void OnCapoChanged();
    void OnShapeChanged();
    // The diagram played on: the arrows move a cursor over strings and
    // frets, Space sets or clears a dot there, or above the nut makes the
    // string open or muted; each change is named and said.
    void OnDiagramKey(const NMKEY& key);
    // A click on a string at a fret sets or clears a dot there; above the
    // nut it makes the string open or muted.
    void OnDiagramClick(const NMMOUSE& click);

private:
    const Tuning& CurrentTuning() const;
    // Finds the chord's voicings again, for the tuning and capo in hand.
    void FindVoicings();
    // Takes item `picked` of a list of `count` as the tuning or capo
    // `choice`, and finds the voicings again from the first.
    void Choose(int& choice, int picked, int count);
    // Steps `by` voicings on, round from the last to the first.
    void Step(int by);
    // Makes the view again and shows it: the diagram, its texts and spoken form.
    void Refresh();
    // Play is there only where a sound device answers; else it says why,
    // beside it and as its description. Until the answer comes Play is off,
    // with no reason: none is known yet.
    void OfferPlay();
    void ShowPlay(const std::string& reason);
    // The shape the diagram is played on: the one it shows when playing
    // begins, with the frets the diagram shows under the cursor.
    ShapeEditor& Editor();
    // Takes the edited shape as a typed one, shows and names it, and says
    // `said` to a screen reader.
    void PlayedOn(const std::string& said);
    // Shows `text` in label `id`, and gives it to a screen reader too.
    void ShowText(int id, const std::string& text);

    // The answer to the sound question, shared with whoever answers it.
    struct SoundAnswer;
    SoundQuestion m_askSound;
    std::shared_ptr<SoundAnswer> m_soundAnswer;
    std::string m_label;
    std::string m_tab;
    // For the run only: nothing is written.
    bool m_leftHanded = false;
    int m_tuning = 0;  // in TuningPresets()
    int m_capo = 0;
    int m_voicing = 0;
    std::string m_shape;  // the typed shape; empty while the chord is shown
    bool m_settingShape = false;
    std::optional<ShapeEditor> m_editor;  // while the diagram is played on
    ChordVoicings m_voicings;
    bool m_voicingsStale = false;  // the chord changed while there was no window
    FinderView m_view;
    CWnd m_diagramBox;
    CButton m_leftHandedBox;
    CButton m_playButton;
    CComboBox m_tuningList;
    CComboBox m_capoList;
    CEdit m_shapeBox;
};
