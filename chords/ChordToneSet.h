#pragma once

#include <string>
#include <vector>

// One tone of a chord: its pitch class (C = 0, C# = 1, ... B = 11), the name it
// is spelled with in this chord ("F#", "Bb") and what it is ("third", "added E").
struct ChordTone {
    int pitchClass = 0;
    std::string name;
    std::string role;
};

// What a chord name asks of a fingering: tones that must sound, tones that may
// sound or be left out, and the note that must sound lowest.
struct ChordToneSet {
    std::string name;  // the chord name that was read ("A#7", not "A#7 (Bb7)")
    ChordTone root;
    ChordTone bass;                   // the root, or the note after "/"
    std::vector<ChordTone> required;  // the root first
    std::vector<ChordTone> optional;  // e.g. a fifth that may be omitted
    bool powerChord = false;          // root and fifth only: two sounding strings suffice
    bool preferFlats = false;         // how to spell a note that is no tone of the chord

    // True when `pitchClass` belongs to the chord: required, optional or the bass.
    bool IsTone(int pitchClass) const;
    // The chord's own spelling of `pitchClass` when it is one of its tones,
    // otherwise a plain sharp or flat name in keeping with the chord's key.
    std::string Spell(int pitchClass) const;
    // A MIDI note number spelled as in this chord, with its octave ("C#4" = 61).
    std::string SpellNote(int midiNote) const;
    // The pitch classes as a 12-bit mask (bit n = pitch class n).
    unsigned RequiredMask() const;
    unsigned ToneMask() const;
};

// The plain name of a pitch class, with sharps or with flats.
std::string PitchClassName(int pitchClass, bool flats);
