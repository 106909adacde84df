/*
 * Answers which pitch classes belong to a chord, using 12-bit masks, and spells pitches in the
 * chord's own notation. Spell takes the name a chord tone carries before it falls back on the
 * tables, and SpellNote adds the octave. The masks shift by stored pitch classes without wrapping
 * them, so these must lie in 0 to 11.
 */
#include "chords/ChordToneSet.h"

namespace {

const char* const kSharpNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const char* const kFlatNames[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

int Wrap(int pitchClass)
{
    // The remainder of a negative number is negative: -1 gives -1, then 11 after adding 12.
    return ((pitchClass % 12) + 12) % 12;
}

// How far a spelled name lies above its letter: "Bb" -1, "F##" +2.
int AccidentalOffset(const std::string& name)
{
    int offset = 0;
    for (std::size_t i = 1; i < name.size(); ++i)
        offset += name[i] == '#' ? 1 : (name[i] == 'b' ? -1 : 0);
    return offset;
}

}  // namespace

std::string PitchClassName(int pitchClass, bool flats)
{
    return (flats ? kFlatNames : kSharpNames)[Wrap(pitchClass)];
}

bool ChordToneSet::IsTone(int pitchClass) const
{
    return ((ToneMask() >> Wrap(pitchClass)) & 1u) != 0;
}

std::string ChordToneSet::Spell(int pitchClass) const
{
    const int pc = Wrap(pitchClass);
    for (const ChordTone& tone : required)
        if (tone.pitchClass == pc)
            return tone.name;
    for (const ChordTone& tone : optional)
        if (tone.pitchClass == pc)
            return tone.name;
    if (bass.pitchClass == pc && !bass.name.empty())
        return bass.name;
    return PitchClassName(pc, preferFlats);
}

std::string ChordToneSet::SpellNote(int midiNote) const
{
    // Note 60 spelled "B#" gives (60 - 1) / 12 - 1 = 3, hence "B#3".
    const std::string spelled = Spell(midiNote);
    // The octave follows the letter: B#3 sounds as C4, Cb4 as B3.
    const int octave = (midiNote - AccidentalOffset(spelled)) / 12 - 1;
    return spelled + std::to_string(octave);
}

unsigned ChordToneSet::RequiredMask() const
{
    unsigned mask = 0;
    for (const ChordTone& tone : required)
        mask |= 1u << tone.pitchClass;
    return mask;
}

unsigned ChordToneSet::ToneMask() const
{
    // The bass counts as a tone even when the chord lacks it, as D in "C/D".
    unsigned mask = RequiredMask() | (1u << bass.pitchClass);
    for (const ChordTone& tone : optional)
        mask |= 1u << tone.pitchClass;
    return mask;
}
