#pragma once

#include "chords/ChordToneSet.h"

#include <string>
#include <string_view>

// Reads a chord name such as "D/F#", "Bm7(-9/-5)" or "A#7 (Bb7)" into the tones
// a fingering of it must, may and must not sound.
//
// The name is: a root (A to G, then "#" or "b"); a quality and extensions
// ("m", "maj", "dim", "o", "+", "5", "6", "7", "9", "11", "13", "sus", "sus2",
// "sus4"); alterations ("-5", "b5", "+9", "#9", "-9", "b9"); bracketed groups
// ("(add B)", "(add 9)", "(no 3rd)", "(-9/-5)"); a bass note after "/"; and last
// an alternative name after a space in brackets ("A#7 (Bb7)"), which must name
// the same chord and is otherwise ignored.
class ChordNameReader {
public:
    // The tone set of `label`. False, with `error` telling what could not be
    // read, when the label is no chord name this reader knows.
    static bool Read(std::string_view label, ChordToneSet& tones, std::string& error);
    // As Read; but a label with an alternative name ("A#7 (Bb7)") comes
    // spelled as whichever of its two names needs fewer accidentals (Bb D F
    // Ab, not A# C## E# G#), the first on a tie.
    static bool ReadPlainest(std::string_view label, ChordToneSet& tones, std::string& error);
};
