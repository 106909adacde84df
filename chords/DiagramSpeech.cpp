#include "chords/DiagramSpeech.h"

#include "chords/ChordDiagram.h"
#include "chords/ChordName.h"
#include "chords/TabSpeech.h"

#include <cctype>

namespace {

// The words of the parts of a chord name, longest spelling first so that
// "maj" is not read as "m".
struct Word {
    std::string_view written;
    std::string_view spoken;
};
constexpr Word kQualities[] = {
    {"maj", "major"}, {"dim", "diminished"}, {"sus", "suspended"}, {"add", "add"},
    {"no", "no"},     {"3rd", "third"},      {"m", "minor"},       {"o", "diminished"},
};
constexpr Word kNumbers[] = {
    {"13", "thirteen"}, {"11", "eleven"}, {"2", "two"},   {"3", "three"}, {"4", "four"},
    {"5", "five"},      {"6", "six"},     {"7", "seven"}, {"9", "nine"},
};

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsNoteLetter(char c)
{
    return c >= 'A' && c <= 'G';
}

void Say(std::string& out, std::string_view words)
{
    if (!out.empty() && out.back() != ' ') {
        out += ' ';
    }
    out += words;
}

// Reads a word of `table` at the front of `rest`; false when none is there.
bool SayWord(std::string& out, std::string_view& rest, const Word* begin, const Word* end)
{
    for (const Word* word = begin; word != end; ++word) {
        if (rest.starts_with(word->written)) {
            Say(out, word->spoken);
            rest.remove_prefix(word->written.size());
            return true;
        }
    }
    return false;
}

bool SayNumber(std::string& out, std::string_view& rest)
{
    return SayWord(out, rest, std::begin(kNumbers), std::end(kNumbers));
}

// A note name at the front of `rest` ("F#", "Bb", "E"), in words.
void SayNote(std::string& out, std::string_view& rest)
{
    Say(out, rest.substr(0, 1));
    rest.remove_prefix(1);
    if (rest.starts_with('#')) {
        Say(out, "sharp");
        rest.remove_prefix(1);
    } else if (rest.starts_with('b')) {
        Say(out, "flat");
        rest.remove_prefix(1);
    }
}

// The name as read, one part after the other. Outside brackets "/" names the
// bass, but for the one between degrees ("6/9"); inside them it only parts
// alterations ("(-9/-5)").
std::string SayName(std::string_view name)
{
    std::string out;
    std::string_view rest = name;
    SayNote(out, rest);
    bool quality = false;  // whether anything stood between the root and a bass or bracket
    int depth = 0;
    while (!rest.empty()) {
        const char c = rest.front();
        // "+9", "-5", "#9", "b9": a raised or lowered degree; the number follows.
        const bool alteration =
            (c == '+' || c == '-' || c == '#' || c == 'b') && rest.size() > 1 && IsDigit(rest[1]);
        if (alteration) {
            Say(out, c == '+' || c == '#' ? "sharp" : "flat");
            rest.remove_prefix(1);
            quality = true;
        } else if (c == '+') {
            Say(out, "augmented");
            rest.remove_prefix(1);
            quality = true;
        } else if (c == '(' || c == ')' || c == ' ') {
            if (c != ' ' && !quality) {
                Say(out, "major");
                quality = true;
            }
            depth += c == '(' ? 1 : (c == ')' ? -1 : 0);
            rest.remove_prefix(1);
        } else if (c == '/') {
            rest.remove_prefix(1);
            // "6/9" joins two degrees ("six nine"): only a note after it is a bass.
            const bool degrees = !rest.empty() && IsDigit(rest.front());
            if (depth == 0 && !degrees) {
                if (!quality) {
                    Say(out, "major");
                    quality = true;
                }
                Say(out, "over");
                if (!rest.empty() && IsNoteLetter(rest.front())) {
                    SayNote(out, rest);
                }
            }
        } else if (IsNoteLetter(c)) {
            SayNote(out, rest);  // an added note: "(add B)"
        } else if (SayWord(out, rest, std::begin(kQualities), std::end(kQualities)) || SayNumber(out, rest)) {
            quality = true;
        } else {
            Say(out, rest.substr(0, 1));  // a mark no word stands for: said as it is
            rest.remove_prefix(1);
            quality = true;
        }
    }
    if (!quality) {
        Say(out, "major");
    }
    return out;
}

// The notes that sound, low E first, as the diagram spells them.
std::string SoundingNotes(const ChordDiagram& diagram)
{
    std::string notes;
    for (const std::string& note : diagram.notes) {
        if (!note.empty()) {
            Say(notes, note);
        }
    }
    return notes;
}

}  // namespace

std::string SpokenChordName(std::string_view label)
{
    ChordToneSet tones;
    std::string error;
    if (!ChordNameReader::Read(label, tones, error) || tones.name.empty() ||
        !IsNoteLetter(tones.name.front())) {
        return std::string(label);
    }
    return SayName(tones.name);
}

std::string SpokenChord(std::string_view label, std::string_view tab)
{
    const std::string spokenTab = SpokenTab(tab);
    if (spokenTab.empty()) {
        return {};
    }
    const ChordDiagram diagram = MakeChordDiagram(label, tab, Handedness::Right);
    std::string spoken = SpokenChordName(label);
    spoken += spoken.empty() ? "" : ", ";
    spoken += spokenTab;
    const std::string notes = SoundingNotes(diagram);
    if (!notes.empty()) {
        spoken += "; notes " + notes;
    }
    return spoken;
}
