#pragma once

// What the diagram window shows as a finder: one voicing of a chord, or a
// shape the user typed, on any instrument with a capo, as a picture and in
// the words beside it. Standard library only, so that every case can be
// checked without a window.

#include "chords/ChordDiagram.h"
#include "chords/ChordToneSet.h"
#include "chords/Tuning.h"
#include "chords/Voicing.h"

#include <string>
#include <string_view>
#include <vector>

struct FinderView {
    ChordDiagram diagram;
    std::string title;   // "C", "C/G", "Bb shape, sounds C"
    std::string notes;   // as they sound, low string first: "C E G C E"
    std::string tones;   // one a line, by interval; "third B not played" last
    std::string names;   // a typed shape: its names, best first, or why it is no tab
    std::string spoken;  // the whole as a screen reader says it
    // One entry a string, low string first: the MIDI note it sounds, or
    // TabString::kMuted. Empty when there is nothing to play.
    std::vector<int> strings;
    // The shape drawn, one fret a string counted from the capo; empty when
    // the diagram is in words.
    Frets frets;
};

// The voicings of one chord in one tuning with one capo, in the order the
// window steps through them. In standard tuning without a capo the first is
// the bundled tab, as the main window shows it, whatever the finder makes of it.
struct ChordVoicings {
    std::string label;   // as the main window names it: "A#7 (Bb7)"
    std::string tab;     // the bundled tab
    bool named = false;  // the label is a chord name the reader knows
    ChordToneSet chord;
    Tuning tuning;
    int capo = 0;
    bool bundledFirst = false;
    std::vector<Voicing> found;  // the finder's, the bundled tab left out when it leads

    int Count() const { return static_cast<int>(found.size()) + (bundledFirst ? 1 : 0); }
};

ChordVoicings FindChordVoicings(std::string_view label, std::string_view tab, const Tuning& tuning, int capo);

// Voicing `index` (from 0) of `voicings`; an index out of range shows in
// words that there is no voicing.
FinderView ViewOfVoicing(const ChordVoicings& voicings, int index, Handedness hand);

// The shape `text` in the tab notation for `tuning`'s strings, frets counted
// from `capo`: drawn with the names that fit it, best first; a text that is
// no tab says so in words and in the names.
FinderView ViewOfShape(std::string_view text, const Tuning& tuning, int capo, Handedness hand);

// "2 of 14"; "no voicing" when there is none.
std::string PositionText(int index, int count);

// A fingering as a screen reader should say it: the symbols one by one, then
// what each string does, low string first, the strings named by their open
// notes ("x 0 0 2 3 2: low D muted, A open, D open, G fret 2, A fret 3, high D
// fret 2"); standard tuning says it as SpokenTab does.
std::string SpokenFrets(const Frets& frets, const Tuning& tuning);
