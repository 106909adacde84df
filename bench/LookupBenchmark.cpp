// GetEntry in a loaded store: a store the size of the bundled chords.ini and
// one of a million entries. The names are asked for in a shuffled order, so a
// large store is measured with the cache misses a real caller would meet.
// Beside each large store, the machine's own floor: one step of a pointer
// chase over as much memory as that store holds, one dependent cache miss,
// on ordinary and on huge pages.
#include "BenchFiles.h"

#include "ini/IniDocument.h"

#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Store {
    CIniDocument ini;
    std::size_t bytes = 0;  // what loading the file added to the resident memory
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

// This process's resident memory now, in bytes.
std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

std::unique_ptr<Store> MakeStore(FileShape shape, std::size_t entries)
{
    auto store = std::make_unique<Store>();
    const BenchFile& file = GetBenchFile(shape, entries);
    store->ini.SetFilePath(file.path);
    const std::size_t before = ResidentBytes();
    if (!store->ini.LoadFile()) {
        std::fprintf(stderr, "cannot load %s\n", file.path.c_str());
        std::exit(1);
    }
    store->bytes = ResidentBytes() - before;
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

// One step of a chase through a random cycle of cache lines spread over as
// much memory as the store holds: each load's address is the value the one
// before it read, so every step waits for one miss to main memory. On
// ordinary pages, as the store's text and spans are, a step pays a page walk
// too; on huge pages, as its name index is, hardly any.
void BM_PointerChase(benchmark::State& state, FileShape shape, std::size_t entries, bool hugePages)
{
    struct alignas(64) Line {
        const Line* next;
    };
    const std::size_t bytes = std::max<std::size_t>(GetStore(shape, entries).bytes, 1 << 20);
    const std::size_t count = bytes / sizeof(Line);
    void* memory =
        ::mmap(nullptr, count * sizeof(Line), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        state.SkipWithError("no memory to chase through");
        return;
    }
    ::madvise(memory, count * sizeof(Line), hugePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    auto* lines = static_cast<Line*>(memory);
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937_64(42));
    for (std::size_t i = 0; i < count; ++i)
        lines[order[i]].next = &lines[order[(i + 1) % count]];
    const Line* at = &lines[order[0]];
    for (auto _ : state) {
        at = at->next;
        benchmark::DoNotOptimize(at);
    }
    ::munmap(memory, count * sizeof(Line));
    state.counters["bytes"] = static_cast<double>(bytes);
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
        const std::string store = std::string(ShapeName(shape)) + "/" + std::to_string(entries);
        for (const bool hit : {true, false}) {
            const std::string name = "GetEntry/" + store + (hit ? "/hit" : "/miss");
            benchmark::RegisterBenchmark(name.c_str(), BM_GetEntry, shape, entries, hit)
                ->ComputeStatistics("min", MinimumOf);
        }
        if (entries >= 1'000'000) {
            benchmark::RegisterBenchmark(("PointerChase/" + store).c_str(), BM_PointerChase, shape, entries,
                                         false)
                ->ComputeStatistics("min", MinimumOf);
            benchmark::RegisterBenchmark(("PointerChaseHugePages/" + store).c_str(), BM_PointerChase, shape,
                                         entries, true)
                ->ComputeStatistics("min", MinimumOf);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarkMain(argc, argv, &RegisterAll);
}
