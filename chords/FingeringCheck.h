#pragma once

#include "chords/ChordToneSet.h"
#include "chords/TabString.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// One finger laid flat across adjacent strings at one fret.
struct Barre {
    int fret = 0;
    int lowString = 0;   // the first string it holds (0 = low E)
    int highString = 0;  // the last, higher than lowString
    int strings = 0;     // how many strings at `fret` it stops (those between fretted higher are not)
};

// Which finger stops each string: 1 (index) to 4 (little), 0 for an open or
// muted string or when the hand needs more than four fingers, so no numbering
// is clear.
struct HandShape {
    std::optional<Barre> barre;  // only where four fingers would not do without it
    std::array<int, TabString::kStrings> fingers{};
    int fingerCount = 0;
};

// The fingers of a hand on any fretted instrument, one entry a string, low
// string first: 1 (index) to 4 (little), 0 for an open or muted string; all 0
// when the hand would need more than four fingers.
struct FingerPlan {
    std::optional<Barre> barre;
    std::vector<int> fingers;
    int fingerCount = 0;  // fingers used, a barre counting one
    bool Playable() const;
};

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
    // The barre that saves the most fingers (at the lower fret of equals), or
    // none when no finger can hold two strings. FingersNeeded counts with it.
    static std::optional<Barre> LargestBarre(const TabString& tab);
    // A hand that plays `tab`, as PlanFingers gives it.
    static HandShape Hand(const TabString& tab);
    // The fingers a teacher writes for `frets` (TabString::kMuted, 0 for open,
    // or a fret; low string first). A barre is laid only where four fingers
    // would not do without it, or where the lowest fret's notes lie under one
    // flat bar that reaches the highest sounding string (F as xx3211): then the index
    // takes the lowest fret, across from its lowest to its highest string,
    // when that leaves enough fingers (B as x24442: index across fret 2, then
    // 2, 3 and 4 at fret 4), and otherwise the barre saving the most fingers.
    // The other fingers go one to a fret from the lowest fret (the index's),
    // closing up where notes outnumber the frets, and at one fret from the low
    // string up: C x32010 is 3-2-1, G 320003 is 2-1-3, E 022100 is 2-3-1.
    static FingerPlan PlanFingers(const std::vector<int>& frets);
    // As PlanFingers, into `fingers` (`strings` entries) and `barre`, without
    // allocating, for a caller that plans many hands; returns the fingers used.
    static int PlanFingersInto(const int* frets, std::size_t strings, int* fingers,
                               std::optional<Barre>& barre);
    // As LargestBarre, for frets given one entry a string.
    static std::optional<Barre> LargestBarreOf(const std::vector<int>& frets);
    static std::optional<Barre> LargestBarreOf(const int* frets, std::size_t strings);

private:
    static void JudgeNotes(const ChordToneSet& chord, const TabString& tab,
                           std::vector<std::string>& problems);
    static void JudgeHand(const TabString& tab, std::vector<std::string>& problems);
    static Barre LargestBarreAt(const int* frets, std::size_t strings, int fret);
};
