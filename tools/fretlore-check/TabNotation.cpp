#include "TabNotation.h"

#include "chords/TabString.h"
#include "common/TerminalText.h"

#include <optional>
#include <vector>

namespace {

using Kind = TabProblem::Kind;

std::string Count(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Ordinal(std::size_t index)
{
    return std::to_string(index + 1);
}

std::string Field(std::size_t index)
{
    return "field " + Ordinal(index);
}

// The symbol at byte `index` of `tab`: the whole character, not one byte of
// it, when the tab is UTF-8.
std::string_view SymbolAt(std::string_view tab, std::size_t index)
{
    std::size_t end = index + 1;
    while (end < tab.size() && (static_cast<unsigned char>(tab[end]) & 0xC0) == 0x80)
        ++end;
    return IsValidUtf8(tab) ? tab.substr(index, end - index) : tab.substr(index, 1);
}

// "x(12)(14)(14)(14)(12)": frets in brackets, as some chord sheets write
// them. The same tab in the notation, when the brackets make one of it.
std::optional<std::string> WithoutBrackets(std::string_view tab)
{
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i < tab.size();) {
        std::size_t next = i + 1;
        if (tab[i] == '(') {
            const std::size_t close = tab.find(')', i);
            if (close == std::string_view::npos)
                return std::nullopt;
            fields.push_back(tab.substr(i + 1, close - i - 1));
            next = close + 1;
        } else {
            fields.push_back(tab.substr(i, 1));
        }
        i = next;
    }
    // Dashes only where a fret needs them.
    for (const char* joint : {"-", ""}) {
        std::string written;
        for (std::size_t f = 0; f < fields.size(); ++f)
            written += (f == 0 ? "" : joint) + std::string(fields[f]);
        if (!ReadTabNotation(written).problem)
            return written;
    }
    return std::nullopt;
}

// What to write instead of a bracket.
std::string BracketAdvice(std::string_view tab)
{
    const std::optional<std::string> written = WithoutBrackets(tab);
    if (written)
        return "; write " + *written + ": a fret of 10 or more goes between dashes, without brackets";
    return "; a fret of 10 or more goes between dashes, without brackets, as in x-12-14-14-14-12";
}

std::string CountProblem(const TabProblem& problem)
{
    const std::string needed = std::to_string(TabString::kStrings);
    if (problem.joined)
        return Count(problem.count, "field", "fields") + " joined by \"-\", not " + needed;
    return Count(problem.count, "symbol", "symbols") + ", not " + needed;
}

std::string Describe(std::string_view tab, const TabProblem& problem)
{
    switch (problem.kind) {
    case Kind::Empty:
        return "the tab is empty";
    case Kind::NotASymbol: {
        const std::string_view symbol = SymbolAt(tab, problem.index);
        return "symbol " + Ordinal(problem.index) + " " + QuoteForReport(symbol, 4) +
               " is neither \"x\" nor a fret 0 to 9" +
               (symbol == "(" || symbol == ")" ? BracketAdvice(tab) : std::string());
    }
    case Kind::WrongCount:
        return CountProblem(problem);
    case Kind::EmptyField:
        return Field(problem.index) + " is empty";
    case Kind::NotAFretNumber:
        return Field(problem.index) + " " + QuoteForReport(problem.found, 12) +
               " is neither \"x\" nor a fret number";
    case Kind::LeadingZero:
        return Field(problem.index) + " " + QuoteForReport(problem.found, 12) + " has a leading zero";
    case Kind::FretTooHigh:
        return "fret " + std::string(problem.found) + " in " + Field(problem.index) + " is above " +
               std::to_string(TabString::kHighestFret);
    case Kind::NeedlessDashes:
        return "joined by \"-\" though no fret is 10 or more; write the six symbols side by side";
    }
    return {};
}

}  // namespace

std::string TabNotationProblem(std::string_view tab)
{
    const TabReading reading = ReadTabNotation(tab);
    return reading.problem ? Describe(tab, *reading.problem) : std::string();
}
