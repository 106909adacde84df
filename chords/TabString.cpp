/*
 * Reads and writes guitar tabs and turns them into notes. ReadTabNotation picks one of two readers
 * by whether the text holds a "-", and both return the frets with the first problem found, as data
 * rather than words. TabString::Read puts that problem into words through Describe, while ToText
 * writes frets back in the same notation. The view kept in a problem points into the text that was
 * read, so that text has to outlive the reading.
 */
#include "chords/TabString.h"

namespace {

const int kOpenNotes[TabString::kStrings] = {40, 45, 50, 55, 59, 64};  // E2 A2 D3 G3 B3 E4

using Kind = TabProblem::Kind;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The fret a field of digits names; fields of more digits are refused before.
int FretOf(std::string_view digits)
{
    int fret = 0;
    for (const char c : digits)
        fret = fret * 10 + (c - '0');
    return fret;
}

TabProblem Problem(Kind kind, bool joined, std::size_t count, std::size_t index = 0,
                   std::string_view found = {})
{
    TabProblem problem;
    problem.kind = kind;
    problem.joined = joined;
    problem.count = count;
    problem.index = index;
    problem.found = found;
    return problem;
}

// Keeps empty fields, so n dashes give n + 1 fields: "x--2" becomes "x", "" and "2". This lets
// ReadJoined report an empty field by its position.
std::vector<std::string_view> SplitAtDashes(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t dash = text.find('-');
        // After the last dash, `dash` is npos and substr takes the whole rest, so the final field
        // is stored before the loop returns.
        fields.push_back(text.substr(0, dash));
        if (dash == std::string_view::npos)
            return fields;
        text.remove_prefix(dash + 1);
    }
}

// What is wrong with one field of the joined form, if anything.
std::optional<Kind> FieldProblem(std::string_view field)
{
    if (field == "x")
        return std::nullopt;
    if (field.empty())
        return Kind::EmptyField;
    for (const char c : field) {
        if (!IsDigit(c))
            return Kind::NotAFretNumber;
    }
    // A single "0" is the open string and passes; "07" is refused, so a fret has one spelling.
    if (field.size() > 1 && field[0] == '0')
        return Kind::LeadingZero;
    // The size is tested first, so FretOf sees two digits at most and its int cannot overflow on a
    // long run of digits.
    if (field.size() > 2 || FretOf(field) > TabString::kHighestFret)
        return Kind::FretTooHigh;
    return std::nullopt;
}

TabReading ReadJoined(std::string_view text)
{
    TabReading reading;
    const std::vector<std::string_view> fields = SplitAtDashes(text);
    if (fields.size() != TabString::kStrings) {
        reading.problem = Problem(Kind::WrongCount, true, fields.size());
        return reading;
    }
    bool highFret = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (const std::optional<Kind> kind = FieldProblem(fields[i])) {
            reading.problem = Problem(*kind, true, fields.size(), i, fields[i]);
            return reading;
        }
        const int fret = fields[i] == "x" ? TabString::kMuted : FretOf(fields[i]);
        reading.tab.SetFret(static_cast<int>(i), fret);
        highFret = highFret || fret >= 10;
    }
    // By now all six frets are stored, and they stay in the reading beside the problem. Describe
    // relies on that to show the right spelling: "0-2-2-1-0-0" is answered with "022100".
    if (!highFret)
        reading.problem = Problem(Kind::NeedlessDashes, true, fields.size());
    return reading;
}

TabReading ReadSideBySide(std::string_view text)
{
    TabReading reading;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'x' && !IsDigit(text[i])) {
            reading.problem = Problem(Kind::NotASymbol, false, text.size(), i, text.substr(i, 1));
            return reading;
        }
    }
    if (text.size() != TabString::kStrings) {
        reading.problem = Problem(Kind::WrongCount, false, text.size());
        return reading;
    }
    for (int s = 0; s < TabString::kStrings; ++s) {
        const char symbol = text[static_cast<std::size_t>(s)];
        reading.tab.SetFret(s, symbol == 'x' ? TabString::kMuted : symbol - '0');
    }
    return reading;
}

// What TabString::Read says of `problem`; `read` holds the frets the text gave.
std::string Describe(const TabProblem& problem, const TabString& read)
{
    // The order of these tests decides the message. "x0z" has the kind NotASymbol, but its count
    // of 3 makes the text speak of the missing symbols first.
    if (problem.kind == Kind::Empty)
        return "empty tab";
    // A wrong count is named before a wrong symbol.
    if (problem.count != TabString::kStrings)
        return "tab has " + std::to_string(problem.count) + " symbols; it needs " +
               std::to_string(TabString::kStrings) + ", low E to high E";
    if (problem.kind == Kind::NeedlessDashes)
        return "every fret is below 10, so the tab is written without \"-\": " + read.ToText();
    // More than two digits are not taken for a fret number at all.
    if (problem.kind == Kind::FretTooHigh && problem.found.size() <= 2)
        return "fret " + std::string(problem.found) + " is beyond the neck (" +
               std::to_string(TabString::kHighestFret) + " frets)";
    return "\"" + std::string(problem.found) + "\" is no string symbol: write x or a fret number";
}

}  // namespace

TabReading ReadTabNotation(std::string_view text)
{
    if (text.empty())
        return {TabString(), Problem(Kind::Empty, false, 0)};
    return text.find('-') != std::string_view::npos ? ReadJoined(text) : ReadSideBySide(text);
}

int TabString::OpenNote(int string)
{
    // There is no range check: `string` must be 0 to 5.
    return kOpenNotes[string];
}

bool TabString::Read(std::string_view text, TabString& tab, std::string& error)
{
    const TabReading reading = ReadTabNotation(text);
    if (reading.problem) {
        error = Describe(*reading.problem, reading.tab);
        return false;
    }
    tab = reading.tab;
    return true;
}

std::vector<int> TabString::SoundingNotes() const
{
    // Muted strings add nothing, so positions in the result are not string numbers: "x02220" gives
    // the five notes 45, 52, 57, 61, 64.
    std::vector<int> notes;
    for (int s = 0; s < kStrings; ++s)
        if (Sounds(s))
            notes.push_back(OpenNote(s) + Fret(s));
    return notes;
}

std::string TabString::ToText() const
{
    // kMuted is -1 and so cannot trigger the joined form; a single fret of 10 or more does, for
    // all strings.
    bool highFret = false;
    for (int fret : m_frets)
        highFret = highFret || fret >= 10;
    std::string text;
    for (int s = 0; s < kStrings; ++s) {
        if (highFret && s > 0)
            text += '-';
        text += Sounds(s) ? std::to_string(Fret(s)) : std::string("x");
    }
    return text;
}
