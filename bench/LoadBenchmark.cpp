// Loading generated settings files with our reader and with its peers, on the
// same files in the same run. Each iteration is one whole load: open, read,
// parse, store, and free again.
#include "BenchFiles.h"
#include "FreshRuns.h"
#include "PeakMemory.h"
#include "Readers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each size is ten times the one before, which shows whether the time per entry stays level as
// files grow.
constexpr std::size_t kSizes[] = {1'000, 10'000, 100'000, 1'000'000};
constexpr FileShape kShapes[] = {FileShape::OneSection, FileShape::ThousandSections};

// Times one reader on one file, after an untimed check that it really reads that file. The
// per_entry counter divides the time by entries and iterations: 1,000 entries loaded in 33
// microseconds show as 33n.
void BM_Load(benchmark::State& state, Reader reader, FileShape shape, std::size_t entries)
{
    const BenchFile& file = GetBenchFile(shape, entries);
    // Needs at least one entry, since zero would wrap around to the largest number.
    const std::size_t last = entries - 1;
    // Asking for the first and the last entry catches a reader that stops partway through the
    // file.
    if (!CheckReader(reader, file.path, BenchSectionName(0), BenchEntryName(0), BenchEntryValue(0),
                     BenchSectionName(BenchSectionOf(shape, entries, last)), BenchEntryName(last),
                     BenchEntryValue(last))) {
        state.SkipWithError("the reader did not read the file as written");
        return;
    }

    for (auto _ : state)
        benchmark::DoNotOptimize(LoadWith(reader, file.path));

    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["file_bytes"] = static_cast<double>(file.bytes);
    // Seconds per entry (shown with an SI prefix: "33n" is 33 ns).
    state.counters["per_entry"] =
        benchmark::Counter(static_cast<double>(entries),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Registers every combination of shape, size and reader, under names such as
// "Load/one-section/1000/fretlore". Readers left out of the build get no benchmark.
void RegisterAll()
{
    for (const FileShape shape : kShapes) {
        for (const std::size_t entries : kSizes) {
            for (const Reader reader : AvailableReaders()) {
                const std::string name = std::string("Load/") + ShapeName(shape) + "/" +
                                         std::to_string(entries) + "/" + ReaderName(reader);
                benchmark::RegisterBenchmark(name.c_str(), BM_Load, reader, shape, entries)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Both private flags are handled before Google Benchmark sees the command line, because it
    // would reject them as unknown. This first one marks a child started for a single load, which
    // must not run any benchmarks.
    if (argc == 4 && std::string(argv[1]) == kPeakMemoryFlag)
        return RunPeakMemoryChild(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == kFreshRunsFlag)
        return RunFreshLoads(std::stoi(argv[2]), argv[3]);

    return RunBenchmarkMain(argc, argv, &RegisterAll);
}
