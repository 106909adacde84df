#include "TabNotation.h"

#include "TextDecoding.h"

#include <vector>

namespace {

constexpr std::size_t kStrings = 6;
constexpr int kHighestFret = 24;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::vector<std::string_view> SplitAtDashes(std::string_view tab)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t dash = tab.find('-');
        fields.push_back(tab.substr(0, dash));
        if (dash == std::string_view::npos)
            return fields;
        tab.remove_prefix(dash + 1);
    }
}

std::string Count(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Ordinal(std::size_t index)
{
    return std::to_string(index + 1);
}

// The dashed form: six fields, each "x" or a fret number without leading zeros.
std::string DashedProblem(std::string_view tab)
{
    const std::vector<std::string_view> fields = SplitAtDashes(tab);
    if (fields.size() != kStrings)
        return Count(fields.size(), "field", "fields") + " joined by \"-\", not 6";
    bool highFret = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        if (field == "x")
            continue;
        if (field.empty())
            return "field " + Ordinal(i) + " is empty";
        for (const char c : field) {
            if (!IsDigit(c))
                return "field " + Ordinal(i) + " " + QuoteForReport(field, 12) +
                       " is neither \"x\" nor a fret number";
        }
        if (field.size() > 1 && field[0] == '0')
            return "field " + Ordinal(i) + " " + QuoteForReport(field, 12) + " has a leading zero";
        if (field.size() > 2 || std::stoi(std::string(field)) > kHighestFret)
            return "fret " + std::string(field) + " in field " + Ordinal(i) + " is above " +
                   std::to_string(kHighestFret);
        if (field.size() == 2)
            highFret = true;
    }
    if (!highFret)
        return "joined by \"-\" though no fret is 10 or more; write the six symbols side by side";
    return {};
}

}  // namespace

std::string TabNotationProblem(std::string_view tab)
{
    if (tab.empty())
        return "the tab is empty";
    if (tab.find('-') != std::string_view::npos)
        return DashedProblem(tab);
    for (std::size_t i = 0; i < tab.size(); ++i) {
        const char c = tab[i];
        if (c != 'x' && !IsDigit(c)) {
            // Show the whole character, not one byte of it.
            std::size_t end = i + 1;
            while (end < tab.size() && (static_cast<unsigned char>(tab[end]) & 0xC0) == 0x80)
                ++end;
            const std::string_view symbol = IsValidUtf8(tab) ? tab.substr(i, end - i) : tab.substr(i, 1);
            return "symbol " + Ordinal(i) + " " + QuoteForReport(symbol, 4) +
                   " is neither \"x\" nor a fret 0 to 9";
        }
    }
    if (tab.size() != kStrings)
        return Count(tab.size(), "symbol", "symbols") + ", not 6";
    return {};
}
