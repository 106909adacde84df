// GetEntry in a loaded store: a store the size of the bundled chords.ini and
// one of a million entries. The names are asked for in a shuffled order, so a
// large store is measured with the cache misses a real caller would meet.
#include "BenchFiles.h"

#include "ini/IniDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Store {
    CIniDocument ini;
    std::vector<std::pair<std::string, std::string>> hits;    // section, entry: present
    std::vector<std::pair<std::string, std::string>> misses;  // section present, entry not
};

constexpr std::size_t kProbes = 1 << 16;

std::size_t EntryCount(const CIniDocument& ini)
{
    std::size_t count = 0;
    for (const IniSection& section : ini.GetSections())
        count += section.m_names.size();
    return count;
}

std::unique_ptr<Store> MakeStore(FileShape shape, std::size_t entries)
{
    auto store = std::make_unique<Store>();
    const BenchFile& file = GetBenchFile(shape, entries);
    store->ini.SetFilePath(file.path);
    if (!store->ini.LoadFile()) {
        std::fprintf(stderr, "cannot load %s\n", file.path.c_str());
        std::exit(1);
    }
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::size_t> pick(0, entries - 1);
    for (std::size_t i = 0; i < kProbes; ++i) {
        const std::size_t entry = pick(random);
        const std::string section = BenchSectionName(BenchSectionOf(shape, entries, entry));
        store->hits.emplace_back(section, BenchEntryName(entry));
        store->misses.emplace_back(section, BenchEntryName(entry + entries));
    }
    return store;
}

// The bundled chords.ini: the store the program really holds, its tab
// values short enough to sit inside the string.
std::unique_ptr<Store> MakeBundledStore()
{
    auto store = std::make_unique<Store>();
    store->ini.SetFilePath(FRETLORE_SOURCE_DIR "/data/chords.ini");
    if (!store->ini.LoadFile())
        return nullptr;
    std::vector<std::pair<std::string, std::string>> all;
    for (std::size_t s = 0; s < store->ini.GetSections().size(); ++s)
        for (const std::string_view name : store->ini.GetSections()[s].m_names)
            all.emplace_back(store->ini.GetSectionNames()[s], name);
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
    for (std::size_t i = 0; i < kProbes; ++i) {
        const auto& [section, entry] = all[pick(random)];
        store->hits.emplace_back(section, entry);
        store->misses.emplace_back(section, entry + "?");
    }
    return store;
}

void BM_BundledGetEntry(benchmark::State& state, bool hit)
{
    static const std::unique_ptr<Store> store = MakeBundledStore();
    if (!store) {
        state.SkipWithError("data/chords.ini cannot be read");
        return;
    }
    const auto& probes = hit ? store->hits : store->misses;
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto& [section, entry] = probes[i];
        const std::string value = store->ini.GetEntry(section, entry);
        found += !value.empty();
        benchmark::DoNotOptimize(value.data());
        i = (i + 1) & (kProbes - 1);
    }
    if ((found != 0) != hit)
        state.SkipWithError("lookups did not give the expected answers");
    state.counters["entries"] = static_cast<double>(store->hits.empty() ? 0 : EntryCount(store->ini));
}

Store& GetStore(FileShape shape, std::size_t entries)
{
    static std::vector<std::pair<std::pair<FileShape, std::size_t>, std::unique_ptr<Store>>> stores;
    for (auto& [key, store] : stores)
        if (key == std::make_pair(shape, entries))
            return *store;
    stores.emplace_back(std::make_pair(shape, entries), MakeStore(shape, entries));
    return *stores.back().second;
}

void BM_GetEntry(benchmark::State& state, FileShape shape, std::size_t entries, bool hit)
{
    Store& store = GetStore(shape, entries);
    const auto& probes = hit ? store.hits : store.misses;
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto& [section, entry] = probes[i];
        const std::string value = store.ini.GetEntry(section, entry);
        found += !value.empty();
        benchmark::DoNotOptimize(value.data());
        i = (i + 1) & (kProbes - 1);
    }
    if ((found != 0) != hit)
        state.SkipWithError("lookups did not give the expected answers");
}

// The fastest of the repetitions: on a machine shared with other work, the
// run least disturbed by it.
double MinimumOf(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

void RegisterAll()
{
    benchmark::RegisterBenchmark("GetEntry/chords.ini/bundled/hit", BM_BundledGetEntry, true)
        ->ComputeStatistics("min", MinimumOf);
    benchmark::RegisterBenchmark("GetEntry/chords.ini/bundled/miss", BM_BundledGetEntry, false)
        ->ComputeStatistics("min", MinimumOf);
    // 271 generated entries, the size of the bundled chords.ini, but with
    // values too long to sit inside the string.
    const std::pair<FileShape, std::size_t> stores[] = {
        {FileShape::OneSection, 271},
        {FileShape::OneSection, 1'000'000},
        {FileShape::ThousandSections, 1'000'000},
    };
    for (const auto& [shape, entries] : stores) {
        for (const bool hit : {true, false}) {
            const std::string name = std::string("GetEntry/") + ShapeName(shape) + "/" +
                                     std::to_string(entries) + (hit ? "/hit" : "/miss");
            benchmark::RegisterBenchmark(name.c_str(), BM_GetEntry, shape, entries, hit)
                ->ComputeStatistics("min", MinimumOf);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarkMain(argc, argv, &RegisterAll);
}
