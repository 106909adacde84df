#pragma once

#include "chords/ChordToneSet.h"
#include "chords/FingeringCheck.h"
#include "chords/Tuning.h"

#include <string>
#include <string_view>
#include <vector>

// A fingering on any fretted instrument: one entry a string, low string
// first; TabString::kMuted, 0 for an open string (open at the capo), or a fret
// counted from the capo.
using Frets = std::vector<int>;

// Reads a tab for `strings` strings: one symbol a string ("x32010", "0003"),
// or fields joined by "-" ("x-3-2-0-1-0"), which a fret of 10 or more needs.
// Frets go up to TabString::kHighestFret. False, with `error` saying what is
// wrong, otherwise.
bool ReadFrets(std::string_view text, int strings, Frets& frets, std::string& error);
// Written back: side by side when every fret is below 10, otherwise joined.
std::string FretsText(const Frets& frets);
// The MIDI notes `frets` sounds in `tuning` with `capo`, low string first.
std::vector<int> SoundingNotes(const Frets& frets, const Tuning& tuning, int capo);

// One way to play a chord.
struct Voicing {
    Frets frets;
    FingerPlan hand;
    std::vector<int> notes;  // MIDI, low string first, sounding strings only
    int bass = 0;            // the pitch class of the lowest note
    bool inversion = false;  // another tone than the root in the bass
    std::string name;        // "C", or "C/G" for an inversion
    double score = 0;        // lower plays more easily; see VoicingScore
    bool fromCatalogue = false;
};

struct VoicingSearch {
    int capo = 0;
    // The catalogue's own tab of the chord; it leads the list when it is a
    // voicing of the chord in standard tuning without capo.
    std::string catalogueTab;
};

// The highest fret a voicing reaches, counted from the nut, capo or not.
inline constexpr int kHighestVoicingFret = 15;
// The frets one hand covers: the lowest fretted note and three above it. No
// wider span is taken, high on the neck either: a fifth fret is a stretch
// few hands make while holding a chord, and the same notes lie within four
// frets elsewhere on the neck.
inline constexpr int kVoicingSpan = 4;

// Every voicing of `chord` one hand can play in `tuning`, from the nut to
// kHighestVoicingFret: every sounding note a tone of the chord; root, third
// (or the suspended tone) and every named extension or alteration sound, a
// plain fifth (or other optional tone) may be left out; at least three
// strings sound (two for a power chord); at most one muted string between
// sounding ones (a finger's side damps one; two it cannot while fretting);
// the fretted notes lie within kVoicingSpan frets and need at most four
// fingers, one of which may barre (FingeringCheck::PlanFingers). Root position first, then the inversions,
// each named with its bass; a chord named with a slash bass gets only that
// bass. Each group is ordered by VoicingScore, ties by more sounding strings
// and then by the frets, so the
// order never changes from run to run; the catalogue's tab leads when it fits.
std::vector<Voicing> FindVoicings(const ChordToneSet& chord, const Tuning& tuning,
                                  const VoicingSearch& search = {});

// How hard a voicing is, as a teacher would weigh it (lower is easier), in
// points:
//   span           1 for each fret between the lowest and highest fretted note
//   fingers        1 for each finger down
//   barre          1, and 0.5 for each string beyond two it holds
//   muted strings  below the bass: on six strings or more 1 for the first,
//                  1.5 for the second (the hand often skips the lowest
//                  strings) and 3 for each further one, on smaller
//                  instruments 2.5 each (every string
//                  belongs to the chord); 2.5 each above the highest sounding
//                  string (the melody strings stay silent); 4 each between
//                  sounding strings (it must be damped)
//   open strings   -1 each while no finger goes above fret 4 from the capo
//                  (the open chords every book starts with), else -0.25
//   position       0.6 for each fret the lowest fretted note lies above the
//                  first, counted from the nut
//   completeness   1 for each optional tone (a fifth) left out, 3 when only
//                  two tones are left (an interval more than a chord)
//   doubling       0.5 for each extra copy of a tone other than root and fifth
//                  (a doubled third sounds thick)
// The root in the bass is not scored: root position always comes first. On a
// re-entrant instrument (ukulele) no voicing counts as an inversion.
double VoicingScore(const ChordToneSet& chord, const Frets& frets, const FingerPlan& hand,
                    const std::vector<int>& notes, int capo);

// The names that fit the notes `frets` sounds, best first: the complete
// chord in root position, then complete inversions as slash chords ("C/G"),
// then chords with a tone left out (root position, then inverted), and last
// a complete chord over a bass that is none of its tones ("D/E"). Within
// each group the plainer chord comes first. On a re-entrant instrument the
// lowest note makes no slash chord; a root there only ranks first. Each name is spelled with the
// fewest accidentals ("Bb7", never "A#7"). Empty when nothing fits.
std::vector<std::string> NamesOfShape(const Frets& frets, const Tuning& tuning, int capo);

// The chord's tones by interval from the root: root, second, third, fourth,
// fifth, sixth, seventh, ninth, eleventh, thirteenth; a slash bass that is
// none of them last.
std::vector<ChordTone> TonesByInterval(const ChordToneSet& chord);

// The tones a voicing sounds, by interval, and those of the chord it leaves out.
struct SoundedTones {
    std::vector<ChordTone> played;
    std::vector<ChordTone> notPlayed;
};
SoundedTones TonesSounded(const ChordToneSet& chord, const std::vector<int>& notes);
