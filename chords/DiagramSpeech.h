#pragma once

#include <string>
#include <string_view>

// A chord name in words, as a screen reader should say it: "A major",
// "C sharp seven", "B flat minor", "D major over F sharp". A name the chord
// name reader does not know is said as it is written; an alternative name in
// brackets ("A#7 (Bb7)") is left out.
std::string SpokenChordName(std::string_view label);

// A chord's diagram as a screen reader should say it: the name in words, the
// tab as SpokenTab says it, and the notes that sound, low E first, e.g.
// "A major, x 0 2 2 2 0: low E muted, A open, D fret 2, G fret 2, B fret 2,
// high E open; notes A E A C# E". Empty for a tab not in the notation, as
// SpokenTab is: the text itself says all there is.
std::string SpokenChord(std::string_view label, std::string_view tab);
