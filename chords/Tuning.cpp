/*
 * Reads tunings and capo positions from text and spells MIDI notes with their octaves. ReadTuning
 * first compares the folded text with the preset names and parses it as notes when none matches.
 * The presets come from note text through the same ReadNotes, built on first use and then shared.
 * ReadTuning and ReadCapo write their result on success alone; on failure they set `error` and
 * leave the result as it was.
 */
#include "chords/Tuning.h"

#include "chords/ChordToneSet.h"

#include <algorithm>
#include <cctype>

namespace {

struct PresetText {
    const char* name;
    const char* notes;
};

// Standard first; then the guitar's other tunings, then other instruments.
const PresetText kPresets[] = {
    {"Standard", "E2 A2 D3 G3 B3 E4"},
    {"Drop D", "D2 A2 D3 G3 B3 E4"},
    {"Half step down", "Eb2 Ab2 Db3 Gb3 Bb3 Eb4"},
    {"Full step down", "D2 G2 C3 F3 A3 D4"},
    {"Drop C", "C2 G2 C3 F3 A3 D4"},
    {"DADGAD", "D2 A2 D3 G3 A3 D4"},
    {"Open G", "D2 G2 D3 G3 B3 D4"},
    {"Open D", "D2 A2 D3 F#3 A3 D4"},
    {"Open E", "E2 B2 E3 G#3 B3 E4"},
    {"Open C", "C2 G2 C3 G3 C4 E4"},
    {"7-string", "B1 E2 A2 D3 G3 B3 E4"},
    {"Bass", "E1 A1 D2 G2"},
    {"Ukulele", "G4 C4 E4 A4"},
    {"Baritone ukulele", "D3 G3 B3 E4"},
    {"Mandolin", "G3 D4 A4 E5"},
};

// A name as it is compared: lower case, without spaces and hyphens.
std::string Folded(std::string_view text)
{
    std::string folded;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes above 127.
    for (const char c : text)
        if (c != ' ' && c != '-' && c != '\t')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Shortens what an error message repeats to 24 bytes, so a very long input does not fill the
// message.
std::string Quote(std::string_view text)
{
    constexpr std::size_t kLongest = 24;
    if (text.size() <= kLongest)
        return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kLongest)) + "...\"";
}

// One note with its octave, "E2", "F#3", "Bb1": false when `word` is none.
bool ReadNote(std::string_view word, int& midi, bool& flat)
{
    static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    if (word.size() < 2 || word.size() > 3)
        return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    if (letter < 'A' || letter > 'G')
        return false;
    int pitchClass = kNatural[letter - 'A'];
    std::size_t at = 1;
    flat = false;
    if (word.size() == 3) {
        if (word[1] == '#')
            ++pitchClass;
        else if (word[1] == 'b')
            --pitchClass, flat = true;
        else
            return false;
        at = 2;
    }
    // The octave is one digit, 0 to 8. The highest note this allows, B#8, is 9 * 12 + 12 = 120 and
    // stays within MIDI's 127.
    if (word[at] < '0' || word[at] > '8')
        return false;
    // The octave belongs to the letter, so an accidental may cross its edge: "Cb4" has pitchClass
    // -1 and gives 5 * 12 - 1 = 59, the same note as B3.
    midi = (word[at] - '0' + 1) * 12 + pitchClass;
    return true;
}

bool ReadNotes(std::string_view text, Tuning& tuning, std::string& error)
{
    // The notes gather in a local Tuning that is moved out at the end, so a bad word halfway
    // leaves the caller's tuning alone.
    Tuning read;
    read.name = std::string(text);
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == ',' || text[pos] == '\t') {
            ++pos;
            continue;
        }
        std::size_t end = text.find_first_of(" ,\t", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        int midi = 0;
        bool flat = false;
        if (!ReadNote(word, midi, flat)) {
            error = "tuning " + Quote(text) + ": " + Quote(word) +
                    " is no note with an octave (like E2, F#3, Bb1) and no preset's name";
            return false;
        }
        // Tested before the note is added, so a ninth note is refused however long the text goes
        // on.
        if (static_cast<int>(read.notes.size()) == Tuning::kMostStrings) {
            error = "tuning " + Quote(text) + " has more than " + std::to_string(Tuning::kMostStrings) +
                    " strings";
            return false;
        }
        read.notes.push_back(midi);
        // One flat is enough to have all the strings spelled with flats, even where the text also
        // has a sharp.
        read.flats = read.flats || flat;
        pos = end;
    }
    if (static_cast<int>(read.notes.size()) < Tuning::kFewestStrings) {
        error = "tuning " + Quote(text) + " has " + std::to_string(read.notes.size()) +
                " strings; give 4 to 8 notes with octaves, low string first, or a preset's name";
        return false;
    }
    tuning = std::move(read);
    return true;
}

std::vector<Tuning> MakePresets()
{
    std::vector<Tuning> presets;
    for (const PresetText& preset : kPresets) {
        Tuning tuning;
        std::string error;
        ReadNotes(preset.notes, tuning, error);
        // The name must be set after ReadNotes, which replaces the whole tuning and names it after
        // the note text. Its result is not looked at here, so an entry of kPresets has to be in
        // the form ReadNotes accepts.
        tuning.name = preset.name;
        presets.push_back(std::move(tuning));
    }
    return presets;
}

}  // namespace

std::string NoteWithOctave(int midiNote, bool flats)
{
    // Octaves change at C: 59 / 12 - 1 is 3 for B3, and 60 / 12 - 1 is 4 for C4.
    return PitchClassName(midiNote, flats) + std::to_string(midiNote / 12 - 1);
}

std::string Tuning::Text() const
{
    std::string text;
    for (const std::string& note : NoteNames())
        text += (text.empty() ? "" : " ") + note;
    return text;
}

std::vector<std::string> Tuning::NoteNames() const
{
    std::vector<std::string> names;
    for (const int note : notes)
        names.push_back(NoteWithOctave(note, flats));
    return names;
}

bool Tuning::IsStandardGuitar() const
{
    // Decided by the notes, not the name, so the same six notes typed by hand count as standard
    // too.
    return notes == std::vector<int>{40, 45, 50, 55, 59, 64};
}

bool Tuning::IsReentrant() const
{
    // Two neighbouring strings at the same pitch still count as sorted; it takes a step down, such
    // as 67 to 60 in the ukulele's G4 C4.
    return !std::is_sorted(notes.begin(), notes.end());
}

const std::vector<Tuning>& TuningPresets()
{
    // Built once, on the first call; the returned reference stays valid afterwards, so callers
    // need no copy.
    static const std::vector<Tuning> presets = MakePresets();
    return presets;
}

bool ReadTuning(std::string_view text, Tuning& tuning, std::string& error)
{
    // No preset's name comes near 64 bytes, so longer texts skip the folding and comparing.
    if (text.size() <= 64) {
        const std::string folded = Folded(text);
        for (const Tuning& preset : TuningPresets()) {
            if (Folded(preset.name) == folded) {
                tuning = preset;
                return true;
            }
        }
    }
    if (text.find_first_not_of(" ,\t") == std::string_view::npos) {
        error = "no tuning given";
        return false;
    }
    return ReadNotes(text, tuning, error);
}

bool ReadCapo(std::string_view text, int& capo, std::string& error)
{
    const bool digits = !text.empty() && text.size() <= 2 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The limit of two digits keeps std::stoi within range. A text that is no number becomes -1
    // and fails the range test below with the same message; "07" is accepted as 7.
    const int value = digits ? std::stoi(std::string(text)) : -1;
    if (value < 0 || value > Tuning::kHighestCapo) {
        error = "capo " + Quote(text) + ": give a fret from 0 to " + std::to_string(Tuning::kHighestCapo);
        return false;
    }
    capo = value;
    return true;
}
