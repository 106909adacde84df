#include "chords/FingeringCheck.h"

#include <algorithm>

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
    if (!notes.empty() && notes.front() % 12 != chord.bass.pitchClass) {
        problems.push_back("lowest note " + chord.Spell(notes.front()) + ", but " + chord.name + " needs " +
                           chord.bass.name);
    }
}

void FingeringCheck::JudgeHand(const TabString& tab, std::vector<std::string>& problems)
{
    const int stretch = Stretch(tab);
    if (stretch > kMostFrets)
        problems.push_back("stretch of " + std::to_string(stretch) + " frets");
    const int fingers = FingersNeeded(tab);
    if (fingers > kMostFingers)
        problems.push_back("needs " + std::to_string(fingers) + " fingers");
}

int FingeringCheck::Stretch(const TabString& tab)
{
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

Barre FingeringCheck::LargestBarreAt(const TabString& tab, int fret)
{
    // Strings at `fret` form one barre until a string that the bar cannot
    // pass over (open, muted or fretted lower) interrupts them.
    Barre largest{fret, 0, 0, 0};
    Barre run{fret, 0, 0, 0};
    for (int s = 0; s < TabString::kStrings; ++s) {
        const int f = tab.Fret(s);
        if (f == fret) {
            if (run.strings == 0)
                run.lowString = s;
            run.highString = s;
            ++run.strings;
        } else if (f < fret) {
            run.strings = 0;
        }
        if (run.strings > largest.strings)
            largest = run;
    }
    return largest;
}

std::optional<Barre> FingeringCheck::LargestBarre(const TabString& tab)
{
    std::optional<Barre> best;
    for (int s = 0; s < TabString::kStrings; ++s) {
        if (tab.Fret(s) <= 0)
            continue;
        const Barre barre = LargestBarreAt(tab, tab.Fret(s));
        const bool better = !best || barre.strings > best->strings ||
                            (barre.strings == best->strings && barre.fret < best->fret);
        if (barre.strings >= 2 && better)
            best = barre;
    }
    return best;
}

int FingeringCheck::FingersNeeded(const TabString& tab)
{
    int fretted = 0;
    for (int s = 0; s < TabString::kStrings; ++s)
        fretted += tab.Fret(s) > 0 ? 1 : 0;
    const std::optional<Barre> barre = LargestBarre(tab);
    return fretted - (barre ? barre->strings - 1 : 0);
}

HandShape FingeringCheck::Hand(const TabString& tab)
{
    HandShape hand;
    std::vector<std::pair<int, int>> fretted;  // (fret, string), in the order fingers go down
    for (int s = 0; s < TabString::kStrings; ++s)
        if (tab.Fret(s) > 0)
            fretted.emplace_back(tab.Fret(s), s);
    std::sort(fretted.begin(), fretted.end());
    if (static_cast<int>(fretted.size()) > kMostFingers)
        hand.barre = LargestBarre(tab);
    int finger = 0;
    int barreFinger = 0;
    for (const auto& [fret, string] : fretted) {
        const bool onBarre = hand.barre && fret == hand.barre->fret && string >= hand.barre->lowString &&
                             string <= hand.barre->highString;
        if (onBarre && barreFinger == 0)
            barreFinger = ++finger;
        hand.fingers[static_cast<std::size_t>(string)] = onBarre ? barreFinger : ++finger;
    }
    hand.fingerCount = finger;
    if (finger > kMostFingers)
        hand.fingers.fill(0);
    return hand;
}
