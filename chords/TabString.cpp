#include "chords/TabString.h"

namespace {

const int kOpenNotes[TabString::kStrings] = {40, 45, 50, 55, 59, 64};  // E2 A2 D3 G3 B3 E4

}  // namespace

int TabString::OpenNote(int string)
{
    return kOpenNotes[string];
}

bool TabString::ReadField(std::string_view field, int& fret, std::string& error)
{
    if (field == "x") {
        fret = kMuted;
        return true;
    }
    const bool digits = !field.empty() && field.size() <= 2 &&
                        field.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits || (field.size() == 2 && field[0] == '0')) {
        error = "\"" + std::string(field) + "\" is no string symbol: write x or a fret number";
        return false;
    }
    fret = field.size() == 1 ? field[0] - '0' : (field[0] - '0') * 10 + (field[1] - '0');
    if (fret > kHighestFret) {
        error = "fret " + std::to_string(fret) + " is beyond the neck (" + std::to_string(kHighestFret) +
                " frets)";
        return false;
    }
    return true;
}

bool TabString::Read(std::string_view text, TabString& tab, std::string& error)
{
    if (text.empty()) {
        error = "empty tab";
        return false;
    }
    std::vector<std::string_view> fields;
    const bool joined = text.find('-') != std::string_view::npos;
    if (joined) {
        std::size_t start = 0;
        while (true) {
            const std::size_t cut = text.find('-', start);
            fields.push_back(text.substr(start, cut == std::string_view::npos ? cut : cut - start));
            if (cut == std::string_view::npos)
                break;
            start = cut + 1;
        }
    } else {
        for (std::size_t i = 0; i < text.size(); ++i)
            fields.push_back(text.substr(i, 1));
    }
    if (fields.size() != kStrings) {
        error = "tab has " + std::to_string(fields.size()) + " symbols; it needs 6, low E to high E";
        return false;
    }
    bool highFret = false;
    for (int s = 0; s < kStrings; ++s) {
        int fret = kMuted;
        if (!ReadField(fields[static_cast<std::size_t>(s)], fret, error))
            return false;
        tab.SetFret(s, fret);
        highFret = highFret || fret >= 10;
    }
    if (joined && !highFret) {
        error = "every fret is below 10, so the tab is written without \"-\": " + tab.ToText();
        return false;
    }
    return true;
}

std::vector<int> TabString::SoundingNotes() const
{
    std::vector<int> notes;
    for (int s = 0; s < kStrings; ++s)
        if (Sounds(s))
            notes.push_back(OpenNote(s) + Fret(s));
    return notes;
}

std::string TabString::ToText() const
{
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
