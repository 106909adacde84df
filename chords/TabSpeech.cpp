/*
 * Turns a tab into a sentence for speech: ReadTabNotation supplies the frets, and one pass over
 * the six strings builds the symbols and the descriptions together, joined at the end by a colon.
 */
#include "chords/TabSpeech.h"

#include "chords/TabString.h"

namespace {

// The strings' names as players say them, low E first.
const char* const kStringNames[TabString::kStrings] = {"low E", "A", "D", "G", "B", "high E"};

std::string Symbol(int fret)
{
    return fret == TabString::kMuted ? "x" : std::to_string(fret);
}

std::string WhatStringDoes(int fret)
{
    if (fret == TabString::kMuted) {
        return "muted";
    }
    return fret == 0 ? "open" : "fret " + std::to_string(fret);
}

}  // namespace

std::string SpokenTab(std::string_view text)
{
    const TabReading reading = ReadTabNotation(text);
    // NeedlessDashes counts as a problem too, so "0-2-2-1-0-0" gives an empty result although its
    // frets were read in full.
    if (reading.problem.has_value()) {
        return {};
    }
    std::string symbols;
    std::string strings;
    for (int string = 0; string < TabString::kStrings; ++string) {
        const int fret = reading.tab.Fret(string);
        const char* separator = string == 0 ? "" : " ";
        symbols += separator + Symbol(fret);
        strings += std::string(string == 0 ? "" : ", ") + kStringNames[string] + " " + WhatStringDoes(fret);
    }
    return symbols + ": " + strings;
}
