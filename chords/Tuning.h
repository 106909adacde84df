#pragma once

#include <string>
#include <string_view>
#include <vector>

// The open strings of a fretted instrument, low string first as a player
// names them (a re-entrant ukulele's G4 comes first though it is not the
// lowest note), as MIDI note numbers (C4 = 60).
struct Tuning {
    static constexpr int kFewestStrings = 4;
    static constexpr int kMostStrings = 8;
    static constexpr int kHighestCapo = 12;

    std::string name;        // the preset's name, or the notes as given
    std::vector<int> notes;  // the open strings, low string first
    bool flats = false;      // spell the open strings with flats ("Eb2")

    // "E2 A2 D3 G3 B3 E4".
    std::string Text() const;
    // Each open string with its octave: {"E2", "A2", ...}.
    std::vector<std::string> NoteNames() const;
    bool IsStandardGuitar() const;
    // A string is tuned below the one before it (the ukulele's G4 C4 E4 A4):
    // the lowest string no longer gives the bass, so no shape is an inversion.
    bool IsReentrant() const;
};

// The named tunings, Standard first.
const std::vector<Tuning>& TuningPresets();

// Reads a tuning: a preset's name (case, spaces and hyphens do not matter:
// "drop d", "Drop-D", "DROPD") or 4 to 8 notes with octaves, low string first,
// separated by spaces or commas ("D2 A2 D3 G3 A3 D4", "G4,C4,E4,A4"). False,
// with `error` saying what is wrong, otherwise.
bool ReadTuning(std::string_view text, Tuning& tuning, std::string& error);

// Reads a capo: a whole number from 0 to Tuning::kHighestCapo.
bool ReadCapo(std::string_view text, int& capo, std::string& error);

// A MIDI note with its octave, spelled with sharps or flats: 61 is "C#4" or "Db4".
std::string NoteWithOctave(int midiNote, bool flats);
