#pragma once

#include <array>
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
    // is not six symbols in the notation above.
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
    static bool ReadField(std::string_view field, int& fret, std::string& error);

    std::array<int, kStrings> m_frets;
};
