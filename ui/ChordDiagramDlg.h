#pragma once

// The chord diagram window: a small modeless window beside the main window
// that draws the last picked chord, names its notes and tones, mirrors it for
// a left-handed player and plays it. It never takes the focus from the list
// the user picks in.

#include "chords/ChordDiagram.h"
#include "framework/Dialog.h"

#include <string>
#include <vector>

class CChordDiagramDlg : public CDialog {
public:
    explicit CChordDiagramDlg(CWnd* pParent = nullptr);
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
    // Shows the chord `label` fingered as `tab` (which may be no tab at all).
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
    const ChordDiagram& Diagram() const { return m_diagram; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Close, Escape and the close box hide the window and stop the sound.
    void OnCancel() override;

    // The window goes (closed with its owner, or destroyed): the sound stops,
    // and the chord and the left-handed choice stay for the next Open.
    void OnDestroy();
    void OnDrawItem(UINT nIDCtl, LPARAM lParam);
    void OnLeftHandedClicked();
    void OnPlay();

private:
    // Makes the diagram again and shows it, its texts and spoken form.
    void Refresh();
    // Play is there only where a sound device answers; else it says why.
    void OfferPlay();

    std::string m_label;
    std::string m_tab;
    bool m_leftHanded = false;  // for the run only: nothing is written
    ChordDiagram m_diagram;
    CWnd m_diagramBox;
    CButton m_leftHandedBox;
    CButton m_playButton;
};
