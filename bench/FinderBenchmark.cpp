// The voicing finder and the shape namer: all voicings of one chord, every
// catalogue chord in ten tunings, and the names of one tab.
#include "chords/ChordCatalogue.h"
#include "chords/ChordName.h"
#include "chords/Voicing.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

Tuning Preset(std::size_t index)
{
    return TuningPresets().at(index);
}

ChordToneSet Chord(const std::string& name)
{
    ChordToneSet chord;
    std::string error;
    ChordNameReader::Read(name, chord, error);
    return chord;
}

// The ten six-string presets: Standard to Open C.
std::vector<Tuning> SixStringTunings()
{
    std::vector<Tuning> tunings;
    for (const Tuning& tuning : TuningPresets())
        if (tuning.notes.size() == 6)
            tunings.push_back(tuning);
    return tunings;
}

// All voicings of one chord in one six-string tuning (argument: the preset).
void BM_VoicingsOfOneChord(benchmark::State& state)
{
    const Tuning tuning = Preset(static_cast<std::size_t>(state.range(0)));
    const ChordToneSet chord = Chord("C");
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<Voicing> voicings = FindVoicings(chord, tuning);
        found = voicings.size();
        benchmark::DoNotOptimize(voicings.data());
    }
    state.counters["voicings"] = static_cast<double>(found);
    state.SetLabel(tuning.name);
}
BENCHMARK(BM_VoicingsOfOneChord)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// A four-tone chord with an alteration, in standard tuning.
void BM_VoicingsOfASeventhChord(benchmark::State& state)
{
    const Tuning tuning = Preset(0);
    const ChordToneSet chord = Chord("E7#9");
    for (auto _ : state)
        benchmark::DoNotOptimize(FindVoicings(chord, tuning).size());
}
BENCHMARK(BM_VoicingsOfASeventhChord)->Unit(benchmark::kMicrosecond);

// Every chord of the catalogue in the ten six-string tunings, names read once.
void BM_CatalogueInTenTunings(benchmark::State& state)
{
    std::vector<ChordToneSet> chords;
    for (const ChordList& list : ChordCatalogue::Get().Lists())
        for (const ChordItem& item : list.items)
            chords.push_back(Chord(item.label));
    const std::vector<Tuning> tunings = SixStringTunings();
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Tuning& tuning : tunings)
            for (const ChordToneSet& chord : chords)
                found += FindVoicings(chord, tuning).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["chords"] = static_cast<double>(chords.size() * tunings.size());
    state.counters["voicings"] = static_cast<double>(found);
}
BENCHMARK(BM_CatalogueInTenTunings)->Unit(benchmark::kMillisecond);

// The names of one tab.
void BM_NameOneTab(benchmark::State& state)
{
    const Tuning tuning = Preset(0);
    Frets frets;
    std::string error;
    ReadFrets("x32010", 6, frets, error);
    NamesOfShape(frets, tuning, 0);  // the table of chords is built once, on first use
    for (auto _ : state)
        benchmark::DoNotOptimize(NamesOfShape(frets, tuning, 0).size());
}
BENCHMARK(BM_NameOneTab)->Unit(benchmark::kMicrosecond);

// Reading the tab text as well.
void BM_ReadAndNameOneTab(benchmark::State& state)
{
    const Tuning tuning = Preset(0);
    Frets frets;
    std::string error;
    NamesOfShape({-1, 3, 2, 0, 1, 0}, tuning, 0);
    for (auto _ : state) {
        ReadFrets("x-8-10-10-9-8", 6, frets, error);
        benchmark::DoNotOptimize(NamesOfShape(frets, tuning, 0).size());
    }
}
BENCHMARK(BM_ReadAndNameOneTab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
