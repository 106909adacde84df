// libFuzzer target: any bytes as a chord name, a tuning, a capo and a tab, one
// a line, given to the voicing finder and the shape namer. Whatever the input,
// nothing may crash or run long; every voicing found must be a voicing (its
// frets within one span up to fret 15, a hand of at most four fingers, its
// chord's required tones sounding), and every name of a shape must read back
// as a chord whose tones hold every note the shape sounds.
#include "chords/ChordName.h"
#include "chords/Voicing.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (lines.size() < 3) {
        const std::size_t cut = text.find('\n');
        if (cut == std::string_view::npos)
            break;
        lines.push_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    lines.push_back(text);
    lines.resize(4);
    return lines;
}

void CheckVoicings(const ChordToneSet& chord, const Tuning& tuning, int capo)
{
    const unsigned required = chord.RequiredMask();
    for (const Voicing& v : FindVoicings(chord, tuning, {capo, ""})) {
        const std::string tab = FretsText(v.frets);
        if (v.frets.size() != tuning.notes.size() || v.hand.fingers.size() != v.frets.size())
            Fail("voicing of the wrong size", tab);
        if (!v.hand.Playable())
            Fail("voicing no hand plays", tab);
        int lowest = 99;
        int highest = 0;
        for (const int fret : v.frets) {
            if (fret > kHighestVoicingFret - capo || fret < -1)
                Fail("fret out of range", tab);
            if (fret > 0) {
                lowest = std::min(lowest, fret);
                highest = std::max(highest, fret);
            }
        }
        if (highest > 0 && highest - lowest >= kVoicingSpan)
            Fail("span too wide", tab);
        unsigned sounding = 0;
        for (const int note : v.notes)
            sounding |= 1u << (note % 12);
        if ((sounding & required) != required || (sounding & ~chord.ToneMask()) != 0)
            Fail("voicing not of the chord", chord.name + " " + tab);
    }
}

void CheckNames(const Frets& frets, const Tuning& tuning, int capo)
{
    unsigned sounding = 0;
    for (const int note : SoundingNotes(frets, tuning, capo))
        sounding |= 1u << (note % 12);
    for (const std::string& name : NamesOfShape(frets, tuning, capo)) {
        ChordToneSet chord;
        std::string error;
        if (!ChordNameReader::Read(name, chord, error))
            Fail("a shape's name does not read", name + ": " + error);
        if ((sounding & ~chord.ToneMask()) != 0)
            Fail("a shape's name lacks a note it sounds", name + " " + FretsText(frets));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = Lines(text);
    std::string error;
    Tuning tuning = TuningPresets().front();
    if (!ReadTuning(lines[1], tuning, error) && error.empty())
        Fail("a tuning refused without a reason", std::string(lines[1].substr(0, 40)));
    int capo = 0;
    if (!ReadCapo(lines[2], capo, error))
        capo = static_cast<int>(lines[2].size() % (Tuning::kHighestCapo + 1));
    ChordToneSet chord;
    if (ChordNameReader::Read(lines[0], chord, error)) {
        CheckVoicings(chord, tuning, capo);
        TonesSounded(chord, SoundingNotes(Frets(tuning.notes.size(), 0), tuning, capo));
    } else if (error.empty() || error.size() > 200) {
        Fail("a chord name refused without a short reason", std::string(lines[0].substr(0, 40)));
    }
    Frets frets;
    if (ReadFrets(lines[3], static_cast<int>(tuning.notes.size()), frets, error))
        CheckNames(frets, tuning, capo);
    else if (error.empty() || error.size() > 200)
        Fail("a tab refused without a short reason", std::string(lines[3].substr(0, 40)));
    return 0;
}
