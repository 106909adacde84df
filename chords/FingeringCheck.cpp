/*
 * Judges whether a fingering sounds the chord it is named for and whether one hand can hold it,
 * and works out which finger goes where. Judge collects problems as text from two independent
 * checks, one of the notes and one of the hand. The finger planning works on plain fret arrays, so
 * it serves any number of strings up to a fixed limit; the TabString versions convert and pass on
 * to it. In those arrays a fret above 0 is pressed, 0 is open and a negative value is muted.
 */
#include "chords/FingeringCheck.h"

#include <algorithm>
#include <array>

// An empty result means that neither check found a problem. Problems with the notes come before
// those with the hand.
std::vector<std::string> FingeringCheck::Judge(const ChordToneSet& chord, const TabString& tab)
{
    std::vector<std::string> problems;
    JudgeNotes(chord, tab, problems);
    JudgeHand(tab, problems);
    return problems;
}

std::string FingeringCheck::NoteNames(const ChordToneSet& chord, const TabString& tab)
{
    std::string names;
    for (int note : tab.SoundingNotes()) {
        if (!names.empty())
            names += ' ';
        names += chord.SpellNote(note);
    }
    return names;
}

void FingeringCheck::JudgeNotes(const ChordToneSet& chord, const TabString& tab,
                                std::vector<std::string>& problems)
{
    const std::vector<int> notes = tab.SoundingNotes();
    const std::size_t least = chord.powerChord ? 2 : 3;
    if (notes.size() < least) {
        problems.push_back(
            std::to_string(notes.size()) + (notes.size() == 1 ? " string sounds" : " strings sound") + "; " +
            (chord.powerChord ? "a power chord" : "a chord") + " needs " + std::to_string(least));
    }
    // One bit for each pitch class heard so far. A foreign tone is reported only while its bit is
    // unset, so the same wrong note on two strings gives one message; the finished mask then shows
    // which required tones are missing.
    unsigned sounding = 0;
    for (int note : notes) {
        const int pitchClass = note % 12;
        if (!chord.IsTone(pitchClass) && (sounding & (1u << pitchClass)) == 0)
            problems.push_back(chord.Spell(pitchClass) + " is not a tone of " + chord.name);
        sounding |= 1u << pitchClass;
    }
    for (const ChordTone& tone : chord.required) {
        if ((sounding & (1u << tone.pitchClass)) == 0)
            problems.push_back(chord.name + " needs its " + tone.role + " " + tone.name +
                               ", which does not sound");
    }
    // The lowest note, which an open string may sound above a fretted lower string.
    const auto lowest = std::min_element(notes.begin(), notes.end());
    // Compares pitch classes, so the octave of the bass does not matter: a lowest note of 43 gives
    // 43 % 12 = 7, which is G. With no sounding note there is no lowest one, and the check is
    // skipped.
    if (lowest != notes.end() && *lowest % 12 != chord.bass.pitchClass) {
        problems.push_back("lowest note " + chord.Spell(*lowest) + ", but " + chord.name + " needs " +
                           chord.bass.name);
    }
}

void FingeringCheck::JudgeHand(const TabString& tab, std::vector<std::string>& problems)
{
    // Both limits are inclusive, and the two tests are separate, so one shape can be reported for
    // its stretch and its fingers.
    const int stretch = Stretch(tab);
    if (stretch > kMostFrets)
        problems.push_back("stretch of " + std::to_string(stretch) + " frets");
    const int fingers = FingersNeeded(tab);
    if (fingers > kMostFingers)
        problems.push_back("needs " + std::to_string(fingers) + " fingers");
}

int FingeringCheck::Stretch(const TabString& tab)
{
    // Starts above the highest fret so that the first pressed string replaces it. Open and muted
    // strings do not count: x32010 spans frets 1 to 3 and gives 2. With nothing pressed, `highest`
    // stays 0 and so does the result.
    int lowest = TabString::kHighestFret + 1;
    int highest = 0;
    for (int s = 0; s < TabString::kStrings; ++s) {
        if (tab.Fret(s) > 0) {
            lowest = std::min(lowest, tab.Fret(s));
            highest = std::max(highest, tab.Fret(s));
        }
    }
    return highest > 0 ? highest - lowest : 0;
}

namespace {

std::vector<int> FretsOf(const TabString& tab)
{
    std::vector<int> frets(TabString::kStrings);
    for (int s = 0; s < TabString::kStrings; ++s)
        frets[static_cast<std::size_t>(s)] = tab.Fret(s);
    return frets;
}

}  // namespace

// Works because the plan keeps the full finger count even when it exceeds the limit and no fingers
// were assigned.
bool FingerPlan::Playable() const
{
    return fingerCount <= FingeringCheck::kMostFingers;
}

Barre FingeringCheck::LargestBarreAt(const int* frets, std::size_t strings, int fret)
{
    // Strings at `fret` form one barre until a string that the bar cannot
    // pass over (open, muted or fretted lower) interrupts them.
    Barre largest{fret, 0, 0, 0};
    // `strings` counts the notes at the fret, not the width of the bar: 133211 at fret 1 gives 3
    // strings, from string 0 to string 5, as the higher frets between them do not end the run.
    Barre run{fret, 0, 0, 0};
    for (std::size_t s = 0; s < strings; ++s) {
        const int f = frets[s];
        if (f == fret) {
            if (run.strings == 0)
                run.lowString = static_cast<int>(s);
            run.highString = static_cast<int>(s);
            ++run.strings;
        } else if (f < fret) {
            // Resetting the count is enough, since the next string at this fret sets lowString
            // afresh.
            run.strings = 0;
        }
        // Strictly greater, so of two equal runs the one on the lower strings is kept.
        if (run.strings > largest.strings)
            largest = run;
    }
    return largest;
}

std::optional<Barre> FingeringCheck::LargestBarreOf(const int* frets, std::size_t strings)
{
    std::optional<Barre> best;
    for (std::size_t s = 0; s < strings; ++s) {
        if (frets[s] <= 0)
            continue;
        const Barre barre = LargestBarreAt(frets, strings, frets[s]);
        // More strings win, and on a tie the lower fret. A single string is no barre, so the
        // result is empty when no two pressed strings can share a finger.
        const bool better = !best || barre.strings > best->strings ||
                            (barre.strings == best->strings && barre.fret < best->fret);
        if (barre.strings >= 2 && better)
            best = barre;
    }
    return best;
}

std::optional<Barre> FingeringCheck::LargestBarreOf(const std::vector<int>& frets)
{
    return LargestBarreOf(frets.data(), frets.size());
}

std::optional<Barre> FingeringCheck::LargestBarre(const TabString& tab)
{
    return LargestBarreOf(FretsOf(tab));
}

// Counts the largest barre as one finger: 133211 has 6 pressed strings, 3 of them in the barre, so
// 6 - 2 = 4. This can be lower than PlanFingers' count, which does not bar every shape that could
// be barred: x02220 gives 1 here and 3 there.
int FingeringCheck::FingersNeeded(const TabString& tab)
{
    int fretted = 0;
    for (int s = 0; s < TabString::kStrings; ++s)
        fretted += tab.Fret(s) > 0 ? 1 : 0;
    const std::optional<Barre> barre = LargestBarre(tab);
    return fretted - (barre ? barre->strings - 1 : 0);
}

namespace {

// A string inside the barre's span but pressed at a higher fret is not on it and needs its own
// finger.
bool OnBarre(const std::optional<Barre>& barre, int string, int fret)
{
    return barre && fret == barre->fret && string >= barre->lowString && string <= barre->highString;
}

// Fingers for the fretted strings with `barre` (if any) as one finger: one a
// fret from the lowest fret up, closing up when the notes outnumber the frets
// left; 0 everywhere when more than four are needed. Returns the fingers used.
// Fixed arrays: the finder calls this for every shape it tries.
int Assign(const int* frets, std::size_t strings, const std::optional<Barre>& barre, int* fingers)
{
    constexpr std::size_t kMost = 16;
    // Strings past the sixteenth are ignored. `fingers` must have room for the strings handled
    // here, and all of those entries are overwritten.
    strings = std::min(strings, kMost);
    std::fill(fingers, fingers + strings, 0);
    // Each finger's place: (fret, string); the barre stands at its lowest string.
    std::array<std::pair<int, int>, kMost> places{};
    std::size_t count = 0;
    int lowest = 0;
    for (std::size_t s = 0; s < strings; ++s) {
        const int fret = frets[s];
        if (fret <= 0)
            continue;
        lowest = lowest == 0 ? fret : std::min(lowest, fret);
        const int string = static_cast<int>(s);
        if (!OnBarre(barre, string, fret) || string == barre->lowString)
            places[count++] = {fret, string};
    }
    if (static_cast<int>(count) > FingeringCheck::kMostFingers)
        return static_cast<int>(count);
    // Sorts by fret, then by string, so lower frets get lower fingers, and on one fret the lower
    // string does.
    std::sort(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(count));
    std::array<int, kMost> fingerAt{};
    int previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int left = static_cast<int>(count - i - 1);
        const int wanted = places[i].first - lowest + 1;
        // Takes the finger for the fret's distance, but after the previous one and early enough to
        // leave one for each remaining note. Frets 1, 4, 4 get 1, 3, 4: the second wants finger 4
        // but leaves it for the third.
        const int finger = std::min(std::max(previous + 1, wanted), FingeringCheck::kMostFingers - left);
        fingerAt[static_cast<std::size_t>(places[i].second)] = finger;
        previous = finger;
    }
    for (std::size_t s = 0; s < strings; ++s) {
        const int string = static_cast<int>(s);
        // Every string of the barre takes the finger placed at its lowest string; open and muted
        // strings keep 0.
        fingers[s] = OnBarre(barre, string, frets[s]) ? fingerAt[static_cast<std::size_t>(barre->lowString)]
                                                      : fingerAt[s];
    }
    return static_cast<int>(count);
}

}  // namespace

int FingeringCheck::PlanFingersInto(const int* frets, std::size_t strings, int* fingers,
                                    std::optional<Barre>& barre)
{
    int fretted = 0;
    int lowest = 0;
    int atLowest = 0;
    int highestString = -1;  // the highest sounding string
    for (std::size_t s = 0; s < strings; ++s) {
        if (frets[s] > 0) {
            ++fretted;
            if (lowest == 0 || frets[s] < lowest) {
                lowest = frets[s];
                // A new lowest fret restarts the count; the line after this block then counts the
                // current string.
                atLowest = 0;
            }
            atLowest += frets[s] == lowest ? 1 : 0;
        }
        if (frets[s] >= 0)
            highestString = static_cast<int>(s);
    }
    barre.reset();
    if (fretted == 0)
        return Assign(frets, strings, barre, fingers);
    // The index's bar at the lowest fret, when every note there lies under it.
    std::optional<Barre> indexBar;
    const Barre low = LargestBarreAt(frets, strings, lowest);
    // If a lower or open string splits the notes at the lowest fret, the run holds fewer than
    // atLowest and the index cannot cover them all.
    if (low.strings >= 2 && low.strings == atLowest)
        indexBar = low;
    // With enough fingers for every note, the bar must have no gaps and reach the highest sounding
    // string. In x02220 the open top string rules it out, giving 1-2-3.
    if (fretted <= kMostFingers) {
        // Only a flat bar: D's xx0232 keeps 1-3-2 though one bar could hold G and E.
        const bool natural = indexBar && indexBar->highString == highestString &&
                             indexBar->strings == indexBar->highString - indexBar->lowString + 1;
        if (natural)
            barre = indexBar;
        return Assign(frets, strings, barre, fingers);
    }
    // More notes than fingers: the index bar is tried first and kept only if it brings the count
    // within the limit. A failed try leaves no trace, as the next Assign rewrites the fingers.
    if (indexBar) {
        const int count = Assign(frets, strings, indexBar, fingers);
        if (count <= kMostFingers) {
            barre = indexBar;
            return count;
        }
    }
    // 355553 ends up here: its index bar would still need 5 fingers, while barring the four notes
    // at fret 5 needs only 3.
    barre = LargestBarreOf(frets, strings);
    return Assign(frets, strings, barre, fingers);
}

FingerPlan FingeringCheck::PlanFingers(const std::vector<int>& frets)
{
    FingerPlan plan;
    // Sized before the call, because PlanFingersInto writes through the bare pointer.
    plan.fingers.assign(frets.size(), 0);
    plan.fingerCount = PlanFingersInto(frets.data(), frets.size(), plan.fingers.data(), plan.barre);
    return plan;
}

HandShape FingeringCheck::Hand(const TabString& tab)
{
    const FingerPlan plan = PlanFingers(FretsOf(tab));
    HandShape hand;
    hand.barre = plan.barre;
    hand.fingerCount = plan.fingerCount;
    std::copy(plan.fingers.begin(), plan.fingers.end(), hand.fingers.begin());
    return hand;
}
