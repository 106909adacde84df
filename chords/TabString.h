#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A guitar fingering written as a tab string: six symbols from the low E string
// to the high E string, each "x" (not played) or a fret number (0 = open).
// When every fret is 0 to 9 the symbols stand side by side ("x02220"); when a
// fret is 10 or more they are joined by "-" ("x-12-14-14-14-12").
class TabString {
public:
    static constexpr int kStrings = 6;
    static constexpr int kMuted = -1;
    static constexpr int kHighestFret = 24;

    TabString() { m_frets.fill(kMuted); }

    // Reads `text` into `tab`. False, with `error` saying what is wrong, when it
    // is not six symbols in the notation above; `tab` is then left as it was.
    static bool Read(std::string_view text, TabString& tab, std::string& error);

    // The fret of `string` (0 = low E ... 5 = high E), or kMuted.
    int Fret(int string) const { return m_frets[static_cast<std::size_t>(string)]; }
    void SetFret(int string, int fret) { m_frets[static_cast<std::size_t>(string)] = fret; }
    bool Sounds(int string) const { return Fret(string) != kMuted; }

    // The MIDI note of `string` as fretted, in standard tuning E2 A2 D3 G3 B3 E4.
    static int OpenNote(int string);
    // The notes that sound, from the low string to the high string.
    std::vector<int> SoundingNotes() const;
    // The fingering written in the notation above.
    std::string ToText() const;

    bool operator==(const TabString&) const = default;

private:
    std::array<int, kStrings> m_frets;
};

// The first thing that keeps a text from being a tab string, with the details
// a report needs. The side-by-side form is read symbol by symbol before its
// symbols are counted; the joined form is counted before its fields are read.
struct TabProblem {
    enum class Kind {
        Empty,           // no text at all
        NotASymbol,      // side by side: byte `index` is neither "x" nor a digit
        WrongCount,      // not six symbols (side by side) or fields (joined)
        EmptyField,      // joined: field `index` is empty
        NotAFretNumber,  // joined: field `index` is neither "x" nor digits
        LeadingZero,     // joined: field `index` is digits beginning with 0
        FretTooHigh,     // joined: field `index` is digits above kHighestFret
        NeedlessDashes,  // joined, though no fret is 10 or more
    };
    Kind kind = Kind::Empty;
    bool joined = false;     // the text has a "-", so it is read as fields
    std::size_t count = 0;   // the symbols (bytes) or fields the text has
    std::size_t index = 0;   // the symbol's or field's position, from 0
    std::string_view found;  // that symbol (one byte) or field, within the text read
};

// A text read in the tab notation: the frets, or the first problem.
struct TabReading {
    TabString tab;                      // complete when there is no problem and for NeedlessDashes
    std::optional<TabProblem> problem;  // none when the text is a tab string
};

// Reads `text` in the tab notation. Every reader of tabs goes through here; the
// words that report a problem are each caller's own.
TabReading ReadTabNotation(std::string_view text);
