#pragma once

#include "chords/ChordToneSet.h"
#include "chords/TabString.h"

#include <string>
#include <vector>

// Judges one fingering of one chord by the rules a guitar teacher would apply:
// is it the chord, and can a hand play it?
//
// Correct: every sounding note is a tone of the chord; the root, the third (or
// the suspended tone) and every tone the name adds or alters sound (a plain
// fifth may be left out, not in a power chord); the lowest note is the root,
// or the bass of a slash chord; at least three strings sound (two for a power
// chord).
// Playable: the fretted notes lie within four frets (highest fret minus lowest
// non-zero fret), and need at most four fingers, one of which may hold a barre.
class FingeringCheck {
public:
    static constexpr int kMostFrets = 4;
    static constexpr int kMostFingers = 4;

    // What is wrong with `tab` as a fingering of `chord`, in plain words
    // ("B is not a tone of Am", "stretch of 5 frets"); empty when nothing is.
    static std::vector<std::string> Judge(const ChordToneSet& chord, const TabString& tab);

    // The notes `tab` sounds, low to high, spelled as in `chord`: "A2 E3 A3 C#4 E4".
    static std::string NoteNames(const ChordToneSet& chord, const TabString& tab);
    // Highest fret minus lowest non-zero fret; 0 when at most one fret is used.
    static int Stretch(const TabString& tab);
    // Fingers needed: one per fretted string, except that one finger may hold
    // a barre across adjacent strings at one fret, provided no string between
    // them is open, muted or fretted lower.
    static int FingersNeeded(const TabString& tab);

private:
    static void JudgeNotes(const ChordToneSet& chord, const TabString& tab,
                           std::vector<std::string>& problems);
    static void JudgeHand(const TabString& tab, std::vector<std::string>& problems);
    static int LargestBarre(const TabString& tab, int fret);
};
