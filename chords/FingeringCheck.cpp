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

int FingeringCheck::LargestBarre(const TabString& tab, int fret)
{
    // Strings at `fret` form one barre until a string that the bar cannot
    // pass over (open, muted or fretted lower) interrupts them.
    int largest = 0;
    int run = 0;
    for (int s = 0; s < TabString::kStrings; ++s) {
        const int f = tab.Fret(s);
        if (f == fret)
            ++run;
        else if (f < fret)
            run = 0;
        largest = std::max(largest, run);
    }
    return largest;
}

int FingeringCheck::FingersNeeded(const TabString& tab)
{
    int fretted = 0;
    int saved = 0;
    for (int s = 0; s < TabString::kStrings; ++s) {
        if (tab.Fret(s) > 0) {
            ++fretted;
            saved = std::max(saved, LargestBarre(tab, tab.Fret(s)) - 1);
        }
    }
    return fretted - saved;
}
