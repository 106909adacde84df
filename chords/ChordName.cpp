#include "chords/ChordName.h"

#include <algorithm>
#include <optional>
#include <vector>

// How the rarer symbols are read. Where chord-symbol practice is split, the
// choice and its reason are written beside the rule (and in data/README.md).
//  - "maj" alone is the major triad; "maj7", "maj9", "maj13" add the major seventh.
//  - "o" and "dim" are the diminished triad; "o7" and "dim7" the diminished seventh.
//  - "+" alone raises the fifth (augmented); "+" or "#" before a number raises
//    that degree ("F7+9" is F7#9, "Dsus+4" is D sus#4), "-" or "b" lowers it
//    ("Dm7-5" is Dm7b5), as on older lead sheets.
//  - "sus" alone is sus4, the reading of nearly every chord book.
//  - "sus11" is sus4: the eleventh is the fourth an octave up, and a suspended
//    chord has no third for an eleventh to sit above.
//  - "sus3" is no standard symbol. "sus" names the tone that stands in place of
//    the third; with the third itself there, nothing is suspended, so "Esus3" is
//    the plain E major triad (the chord a suspension resolves to).
//  - "m" together with "sus" (Amsus2, Am7sus4): the suspension replaces the
//    third, but writers of such names often mean the minor chord with the tone
//    added, so the minor third may sound and need not.
//  - An eleventh chord may leave out its third, as guitarists nearly always do
//    (the third rubs against the eleventh); the eleventh then stands in for it.
//  - A thirteenth chord may leave out the ninth and has no eleventh.
//  - "5i" is the inverted power chord: root and fifth with the fifth below.
//  - "(no 3rd)" leaves root and fifth, judged as a power chord; "no3" and
//    "omit3" are the same, "no5" and "omit5" leave the fifth out altogether.
//  - "-" right after the root is the minor of jazz charts ("C-7" is Cm7);
//    anywhere else it lowers the degree after it, except "-5" right after the
//    root, which keeps its older reading of a lowered fifth.
//  - "M", "Maj" and the triangle ("\xCE\x94", also "\xE2\x88\x86") read as "maj":
//    alone the major triad, before a number the major seventh.
//  - "\xC2\xB0" is "dim"; "\xC3\xB8" the half-diminished seventh (m7b5), with or
//    without a "7" after it.
//  - "6/9" and "69" are the sixth chord with an added ninth and no seventh.

namespace {

const char kLetters[] = "CDEFGAB";
const int kNatural[7] = {0, 2, 4, 5, 7, 9, 11};

int Wrap(int value)
{
    return ((value % 12) + 12) % 12;
}

const char* DegreeWord(int degree)
{
    switch (degree) {
    case 2:
        return "second";
    case 4:
        return "fourth";
    case 6:
        return "sixth";
    case 9:
        return "ninth";
    case 11:
        return "eleventh";
    default:
        return "thirteenth";
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A part of a name for an error message: long input is cut, so that a
// megabyte of text gives a message of a line.
std::string Quote(std::string_view text)
{
    constexpr std::size_t kLongest = 24;
    if (text.size() <= kLongest)
        return "\"" + std::string(text) + "\"";
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 sequence
    return "\"" + std::string(text.substr(0, cut)) + "\xE2\x80\xA6\"";
}

struct Note {
    int letter = 0;  // index into kLetters
    int pitchClass = 0;
    std::string name;
};

// The tone `semitones` above `root`, spelled on the letter `degree` steps up
// (degree 1 is the root's own letter; 9 is the letter of 2, 11 of 4, 13 of 6).
ChordTone Degree(const Note& root, int degree, int semitones, std::string role)
{
    const int letter = (root.letter + degree - 1) % 7;
    const int pitchClass = Wrap(root.pitchClass + semitones);
    int accidental = Wrap(pitchClass - kNatural[letter]);
    if (accidental > 6)
        accidental -= 12;
    std::string name(1, kLetters[letter]);
    name.append(static_cast<std::size_t>(std::max(accidental, 0)), '#');
    name.append(static_cast<std::size_t>(std::max(-accidental, 0)), 'b');
    return {pitchClass, name, std::move(role)};
}

enum class Third { Major, Minor, Suspended, Omitted };

// The chord as its name describes it, before it becomes a tone set.
struct Formula {
    Note root;
    Third third = Third::Major;
    bool minorNamed = false;  // "m" was written
    bool thirdOptional = false;
    int susDegree = 0;  // 2 or 4 when suspended
    int susSemitones = 0;
    int fifth = 7;
    bool fifthRequired = false;
    bool power = false;
    bool invertedPower = false;  // "5i"
    bool diminished = false;
    bool augmented = false;
    bool majorSeventh = false;  // "maj" was written
    bool noFifth = false;       // "no5"
    int sixth = 0;              // semitones above the root, 0 when absent
    int seventh = 0;
    int ninth = 0;
    bool ninthRequired = false;
    int eleventh = 0;
    int thirteenth = 0;
    std::vector<ChordTone> added;
    std::optional<ChordTone> bass;
};

// Walks one chord name (without its alternative name) from left to right.
class NameParser {
public:
    explicit NameParser(std::string_view text) : m_text(text) {}

    bool Parse(Formula& f, std::string& error);

private:
    bool ReadNote(Note& note);
    bool ReadBody(Formula& f);
    bool ReadToken(Formula& f);
    bool ReadSus(Formula& f);
    bool ReadNumber(int& number);
    bool ReadGroup(Formula& f);
    bool ReadGroupItem(std::string_view item, Formula& f);
    bool ApplyNumber(Formula& f, int number);
    bool ApplyAlteration(Formula& f, int sign, int degree);
    bool ReadMajor(Formula& f);
    bool ReadOmission(Formula& f);
    bool Accept(std::string_view word);
    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    bool Fail(const std::string& what);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_bodyStart = std::string_view::npos;  // where the name after the root begins
    std::string m_error;
};

bool NameParser::Fail(const std::string& what)
{
    if (m_error.empty())
        m_error = what;
    return false;
}

bool NameParser::Accept(std::string_view word)
{
    if (m_text.substr(m_pos, word.size()) != word)
        return false;
    m_pos += word.size();
    return true;
}

bool NameParser::ReadNote(Note& note)
{
    const char* letter = std::find(kLetters, kLetters + 7, Peek());
    if (AtEnd() || letter == kLetters + 7)
        return Fail("no note name at " + Quote(m_text.substr(m_pos)));
    note.letter = static_cast<int>(letter - kLetters);
    note.pitchClass = kNatural[note.letter];
    note.name.assign(1, *letter);
    ++m_pos;
    // "Bb5" is the B-flat power chord: a "b" right after the letter is a flat.
    while (Peek() == '#' || Peek() == 'b') {
        note.pitchClass = Wrap(note.pitchClass + (Peek() == '#' ? 1 : -1));
        note.name += Peek();
        ++m_pos;
    }
    return true;
}

bool NameParser::ReadNumber(int& number)
{
    if (!IsDigit(Peek()))
        return false;
    number = 0;
    while (IsDigit(Peek()) && number < 100)
        number = number * 10 + (m_text[m_pos++] - '0');
    return true;
}

bool NameParser::Parse(Formula& f, std::string& error)
{
    bool good = ReadNote(f.root);
    m_bodyStart = m_pos;
    good = good && ReadBody(f);
    while (good && !AtEnd()) {
        if (Accept("/")) {
            Note bass;
            good = !f.bass ? ReadNote(bass) : Fail("a second bass note");
            f.bass = ChordTone{bass.pitchClass, bass.name, "bass"};
        } else if (Peek() == '(') {
            good = ReadGroup(f);
        } else {
            good = Fail("cannot read " + Quote(m_text.substr(m_pos)));
        }
    }
    error = m_error;
    return good;
}

bool NameParser::ReadBody(Formula& f)
{
    while (!AtEnd() && Peek() != '(') {
        if (Peek() == '/') {
            if (!IsDigit(Peek(1)))
                return true;  // a bass note follows
            // "6/9": the ninth added to a sixth chord.
            if (f.sixth == 0 || !Accept("/9") || IsDigit(Peek()))
                return Fail("cannot read " + Quote(m_text.substr(m_pos)));
            f.ninth = 14;
            f.ninthRequired = true;
            continue;
        }
        if (!ReadToken(f))
            return false;
    }
    return true;
}

bool NameParser::ReadToken(Formula& f)
{
    int number = 0;
    const bool afterRoot = m_pos == m_bodyStart;
    if (Accept("maj") || Accept("Maj") || Accept("M") || Accept("\xCE\x94") || Accept("\xE2\x88\x86"))
        return ReadMajor(f);
    if (Accept("min") || Accept("m") || (afterRoot && Peek() == '-' && Peek(1) != '5' && Accept("-"))) {
        f.third = Third::Minor;
        f.minorNamed = true;
        return true;
    }
    if (Accept("no") || Accept("omit"))
        return ReadOmission(f);
    if (Accept("dim") || Accept("o") || Accept("\xC2\xB0")) {
        f.diminished = true;
        f.third = Third::Minor;
        return true;
    }
    if (Accept("\xC3\xB8")) {  // half-diminished: m7b5
        f.third = Third::Minor;
        f.minorNamed = true;
        f.fifth = 6;
        f.fifthRequired = true;
        f.seventh = 10;
        return true;
    }
    if (Accept("aug")) {
        f.augmented = true;
        return true;
    }

    if (Accept("sus"))
        return ReadSus(f);
    if (Accept("add")) {
        Accept(" ");
        const std::size_t end = std::min(m_text.find_first_of("/(", m_pos), m_text.size());
        const std::string item = "add " + std::string(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
        return ReadGroupItem(item, f);
    }
    if ((Peek() == '+' || Peek() == '#' || Peek() == '-' || Peek() == 'b') && IsDigit(Peek(1))) {
        const int sign = (Peek() == '+' || Peek() == '#') ? 1 : -1;
        ++m_pos;
        ReadNumber(number);
        return ApplyAlteration(f, sign, number);
    }
    if (Accept("+")) {
        f.augmented = true;
        return true;
    }
    if (ReadNumber(number))
        return ApplyNumber(f, number);
    if (f.power && Accept("i")) {
        f.invertedPower = true;
        return true;
    }
    return Fail("cannot read " + Quote(m_text.substr(m_pos)));
}

bool NameParser::ReadMajor(Formula& f)
{
    int number = 0;
    f.majorSeventh = true;
    if (ReadNumber(number))
        return ApplyNumber(f, number);
    f.majorSeventh = false;  // "maj" alone: the major triad
    return true;
}

// "no3", "omit3", "no 3rd", "no5", "omit 5th".
bool NameParser::ReadOmission(Formula& f)
{
    const std::size_t start = m_pos;
    Accept(" ");
    int number = 0;
    if (!ReadNumber(number) || (number != 3 && number != 5))
        return Fail("cannot leave out " + Quote(m_text.substr(start)));
    if (!Accept(number == 3 ? "rd" : "th"))
        Accept("th");
    if (number == 3)
        f.third = Third::Omitted;
    else
        f.noFifth = true;
    return true;
}

bool NameParser::ReadSus(Formula& f)
{
    f.third = Third::Suspended;
    f.susDegree = 4;
    f.susSemitones = 5;
    int number = 0;
    if (Accept("+4") || Accept("#4")) {
        f.susSemitones = 6;
        return true;
    }
    if (!ReadNumber(number))
        return true;  // "sus" alone is sus4
    switch (number) {
    case 2:
        f.susDegree = 2;
        f.susSemitones = 2;
        return true;
    case 3:  // nothing stands in for the third: the plain triad
        f.third = f.minorNamed ? Third::Minor : Third::Major;
        f.susDegree = 0;
        return true;
    case 4:
    case 11:  // the fourth an octave up
        return true;
    default:
        return Fail("no sus" + std::to_string(number) + " chord");
    }
}

bool NameParser::ApplyNumber(Formula& f, int number)
{
    const bool quality =
        f.minorNamed || f.diminished || f.augmented || f.majorSeventh || f.third == Third::Suspended;
    const int seventh = f.majorSeventh ? 11 : 10;
    switch (number) {
    case 5:
        if (quality || f.sixth != 0 || f.seventh != 0)
            return Fail("\"5\" after a chord quality");
        f.power = true;
        return true;
    case 6:
        f.sixth = 9;
        return true;
    case 7:
        f.seventh = f.majorSeventh ? 11 : (f.diminished ? 9 : 10);
        return true;
    case 9:
        f.seventh = seventh;
        f.ninth = 14;
        f.ninthRequired = true;
        return true;
    case 11:
        f.seventh = seventh;
        f.ninth = 14;
        f.eleventh = 17;
        f.thirdOptional = !f.minorNamed;
        return true;
    case 13:
        f.seventh = seventh;
        f.ninth = 14;
        f.thirteenth = 21;
        return true;
    case 69:  // "69" is "6/9"
        f.sixth = 9;
        f.ninth = 14;
        f.ninthRequired = true;
        return true;
    default:
        return Fail("no chord extension " + std::to_string(number));
    }
}

bool NameParser::ApplyAlteration(Formula& f, int sign, int degree)
{
    switch (degree) {
    case 5:
        f.fifth = 7 + sign;
        f.fifthRequired = true;
        return true;
    case 9:
        f.ninth = 14 + sign;
        f.ninthRequired = true;
        return true;
    case 11:
        f.eleventh = 17 + sign;
        return true;
    case 13:
        f.thirteenth = 21 + sign;
        return true;
    default:
        return Fail("cannot alter degree " + std::to_string(degree));
    }
}

bool NameParser::ReadGroup(Formula& f)
{
    const std::size_t close = m_text.find(')', m_pos);
    if (close == std::string_view::npos)
        return Fail("\"(\" without \")\"");
    std::string_view inside = m_text.substr(m_pos + 1, close - m_pos - 1);
    m_pos = close + 1;
    // Items inside one bracket are separated by "/" or ",": "(-9/-5)".
    while (true) {
        const std::size_t cut = inside.find_first_of("/,");
        if (!ReadGroupItem(inside.substr(0, cut), f))
            return false;
        if (cut == std::string_view::npos)
            return true;
        inside.remove_prefix(cut + 1);
    }
}

bool NameParser::ReadGroupItem(std::string_view item, Formula& f)
{
    if (item == "no 3rd") {
        f.third = Third::Omitted;
        return true;
    }
    if (item.substr(0, 4) == "add ") {
        NameParser inner(item.substr(4));
        Note note;
        int number = 0;
        if (inner.ReadNumber(number)) {
            static const int kSemitones[14] = {0, 0, 2, 0, 5, 0, 9, 0, 0, 14, 0, 17, 0, 21};
            if (number >= 14 || kSemitones[number] == 0 || !inner.AtEnd())
                return Fail("cannot add " + Quote(item.substr(4)));
            f.added.push_back(
                Degree(f.root, number, kSemitones[number], std::string("added ") + DegreeWord(number)));
            return true;
        }
        if (!inner.ReadNote(note) || !inner.AtEnd())
            return Fail("cannot add " + Quote(item.substr(4)));
        // The role is the word alone: the tone is shown with its name beside it.
        f.added.push_back({note.pitchClass, note.name, "added"});
        return true;
    }
    NameParser inner(item);
    if (inner.ReadToken(f) && inner.AtEnd())
        return true;
    return Fail("cannot read " + Quote("(" + std::string(item) + ")"));
}

}  // namespace

namespace {

// Puts `tone` among the required tones unless its pitch class is there already;
// a tone that was only optional becomes required.
void Require(ChordToneSet& set, ChordTone tone)
{
    auto same = [&](const ChordTone& t) { return t.pitchClass == tone.pitchClass; };
    std::erase_if(set.optional, same);
    if (std::none_of(set.required.begin(), set.required.end(), same))
        set.required.push_back(std::move(tone));
}

void Allow(ChordToneSet& set, ChordTone tone)
{
    auto same = [&](const ChordTone& t) { return t.pitchClass == tone.pitchClass; };
    if (std::none_of(set.required.begin(), set.required.end(), same) &&
        std::none_of(set.optional.begin(), set.optional.end(), same))
        set.optional.push_back(std::move(tone));
}

void Include(ChordToneSet& set, ChordTone tone, bool required)
{
    if (required)
        Require(set, std::move(tone));
    else
        Allow(set, std::move(tone));
}

// "ninth", "flat ninth", "raised ninth".
std::string NinthRole(int semitones)
{
    return semitones == 14 ? "ninth" : (semitones < 14 ? "flat ninth" : "raised ninth");
}

void AddThird(const Formula& f, ChordToneSet& set)
{
    switch (f.third) {
    case Third::Major:
    case Third::Minor:
        Include(set, Degree(f.root, 3, f.third == Third::Major ? 4 : 3, "third"), !f.thirdOptional);
        break;
    case Third::Suspended: {
        const char* role = f.susDegree == 2
                               ? "suspended second"
                               : (f.susSemitones == 6 ? "suspended raised fourth" : "suspended fourth");
        Require(set, Degree(f.root, f.susDegree, f.susSemitones, role));
        if (f.minorNamed)  // "msus": the minor third may sound
            Allow(set, Degree(f.root, 3, 3, "third"));
        break;
    }
    case Third::Omitted:
        break;
    }
}

void AddFifth(const Formula& f, ChordToneSet& set)
{
    if (f.noFifth)
        return;
    int fifth = f.fifth;
    if (f.augmented)
        fifth = 8;
    if (f.diminished && fifth == 7)
        fifth = 6;
    const bool altered = fifth != 7;
    const bool required = altered || f.fifthRequired || f.power || f.third == Third::Omitted;
    const std::string role = altered ? (fifth == 8 ? "augmented fifth" : "flat fifth") : "fifth";
    Include(set, Degree(f.root, 5, fifth, role), required);
}

void AddUpperTones(const Formula& f, ChordToneSet& set)
{
    if (f.sixth != 0)
        Require(set, Degree(f.root, 6, f.sixth, "sixth"));
    if (f.seventh != 0)
        Require(set, Degree(f.root, 7, f.seventh, "seventh"));
    if (f.ninth != 0)
        Include(set, Degree(f.root, 9, f.ninth, NinthRole(f.ninth)), f.ninthRequired);
    if (f.eleventh != 0)
        Require(set, Degree(f.root, 11, f.eleventh, f.eleventh == 17 ? "eleventh" : "raised eleventh"));
    if (f.thirteenth != 0) {
        const char* role = f.thirteenth == 21 ? "thirteenth" : "flat thirteenth";
        Require(set, Degree(f.root, 13, f.thirteenth, role));
    }
    for (const ChordTone& tone : f.added)
        Require(set, tone);
}

// Flats for roots written with "b", for F, and for minor chords on C, D and G,
// whose keys are written with flats.
bool PrefersFlats(const Formula& f)
{
    if (f.root.name.find('b') != std::string::npos || f.root.name == "F")
        return true;
    return f.third == Third::Minor && (f.root.name == "C" || f.root.name == "D" || f.root.name == "G");
}

ChordToneSet Build(const Formula& f, std::string_view name)
{
    ChordToneSet set;
    set.name = std::string(name);
    set.root = {f.root.pitchClass, f.root.name, "root"};
    set.powerChord = f.power || f.third == Third::Omitted;
    set.preferFlats = PrefersFlats(f);
    set.required.push_back(set.root);
    if (!f.power)
        AddThird(f, set);
    AddFifth(f, set);
    AddUpperTones(f, set);
    set.bass = set.root;
    set.bass.role = "bass";
    if (f.invertedPower)
        set.bass = Degree(f.root, 5, 7, "bass");
    if (f.bass)
        set.bass = *f.bass;
    return set;
}

bool ReadOneName(std::string_view name, ChordToneSet& tones, std::string& error)
{
    Formula formula;
    NameParser parser(name);
    if (!parser.Parse(formula, error))
        return false;
    if (formula.power && (formula.third != Third::Major || formula.sixth != 0 || formula.seventh != 0 ||
                          !formula.added.empty() || formula.ninth != 0)) {
        error = "a power chord has only root and fifth";
        return false;
    }
    if (formula.invertedPower && formula.bass) {
        error = "an inverted power chord has no other bass";
        return false;
    }
    tones = Build(formula, name);
    return true;
}

}  // namespace

namespace {

// The sharps and flats a chord's tones are spelled with, a double one twice.
int Accidentals(const ChordToneSet& chord)
{
    int count = 0;
    auto add = [&](const ChordTone& tone) {
        count +=
            static_cast<int>(std::count_if(tone.name.begin() + (tone.name.empty() ? 0 : 1), tone.name.end(),
                                           [](char c) { return c == '#' || c == 'b'; }));
    };
    for (const ChordTone& tone : chord.required)
        add(tone);
    for (const ChordTone& tone : chord.optional)
        add(tone);
    if (chord.bass.pitchClass != chord.root.pitchClass)
        add(chord.bass);
    return count;
}

// "Bb7" of "A#7 (Bb7)", or empty.
std::string_view AlternativeName(std::string_view label)
{
    const std::size_t space = label.find(" (");
    if (space == std::string_view::npos || label.back() != ')')
        return {};
    return label.substr(space + 2, label.size() - space - 3);
}

}  // namespace

bool ChordNameReader::ReadPlainest(std::string_view label, ChordToneSet& tones, std::string& error)
{
    if (!Read(label, tones, error))
        return false;
    // Read has checked that the alternative names the same chord.
    ChordToneSet other;
    std::string ignored;
    const std::string_view alternative = AlternativeName(label);
    if (!alternative.empty() && Read(alternative, other, ignored) && Accidentals(other) < Accidentals(tones))
        tones = std::move(other);
    return true;
}

bool ChordNameReader::Read(std::string_view label, ChordToneSet& tones, std::string& error)
{
    // "A#7 (Bb7)": the first name counts; the one in brackets must agree with it.
    std::string_view name = label;
    std::string_view alternative;
    const std::size_t space = label.find(" (");
    if (space != std::string_view::npos && space + 2 < label.size() &&
        std::string_view("ABCDEFG").find(label[space + 2]) != std::string_view::npos) {
        if (label.back() != ')') {
            error = "alternative name without \")\"";
            return false;
        }
        name = label.substr(0, space);
        alternative = label.substr(space + 2, label.size() - space - 3);
    }
    if (!ReadOneName(name, tones, error))
        return false;
    if (alternative.empty())
        return true;
    ChordToneSet other;
    if (!ReadOneName(alternative, other, error)) {
        error = "alternative name: " + error;
        return false;
    }
    if (other.ToneMask() != tones.ToneMask() || other.RequiredMask() != tones.RequiredMask() ||
        other.bass.pitchClass != tones.bass.pitchClass) {
        error = "\"" + std::string(alternative) + "\" is another chord than \"" + std::string(name) + "\"";
        return false;
    }
    return true;
}
