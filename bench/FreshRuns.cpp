/*
 * Times each available reader on the generated files, one child process per load, and writes the
 * figures as one JSON document. RunFreshLoads gathers everything in memory, keyed by shape, size
 * and reader, and opens the output only after the last load. A failed load therefore returns 1 and
 * leaves an earlier result file as it was.
 */
#include "FreshRuns.h"

#include "BenchFiles.h"
#include "PeakMemory.h"
#include "Readers.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::size_t kSizes[] = {1'000, 10'000, 100'000, 1'000'000};
constexpr FileShape kShapes[] = {FileShape::OneSection, FileShape::ThousandSections};

// Both lists grow together, one element per round, so the same index in each means the same load.
struct Figures {
    std::vector<double> nanoseconds;
    std::vector<double> peakBytes;
};

void WriteList(std::ofstream& out, const std::vector<double>& values)
{
    // The cast to a whole number keeps large figures exact: by default a stream prints the double
    // 12345678 as 1.23457e+07.
    out << "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i == 0 ? "" : ", ") << static_cast<long long>(values[i]);
    out << "]";
}

}  // namespace

int RunFreshLoads(int rounds, const std::string& outPath)
{
    using Key = std::tuple<std::string, std::size_t, std::string>;  // shape, entries, reader
    std::map<Key, Figures> figures;
    std::map<std::pair<std::string, std::size_t>, std::size_t> fileBytes;
    for (const FileShape shape : kShapes) {
        for (const std::size_t entries : kSizes) {
            // Fetched before the rounds start, so writing the file is never part of a measured
            // load.
            const BenchFile& file = GetBenchFile(shape, entries);
            fileBytes[{ShapeName(shape), entries}] = file.bytes;
            for (int round = 0; round < rounds; ++round) {
                // "none" takes its turn in each round too, so the baseline is measured under the
                // same conditions as the readers.
                std::vector<std::string> readers{"none"};
                for (const Reader reader : AvailableReaders())
                    readers.emplace_back(ReaderName(reader));
                for (const std::string& reader : readers) {
                    const FreshLoad load = LoadInFreshProcess(reader, file.path);
                    if (!load.ok) {
                        std::fprintf(stderr, "fresh load failed: %s %s\n", reader.c_str(), file.path.c_str());
                        return 1;
                    }
                    Figures& f = figures[{ShapeName(shape), entries, reader}];
                    f.nanoseconds.push_back(load.nanoseconds);
                    f.peakBytes.push_back(static_cast<double>(load.peakBytes));
                }
            }
            std::fprintf(stderr, "fresh loads: %s, %zu entries done\n", ShapeName(shape), entries);
        }
    }

    std::ofstream out(outPath);
    out << "{\"rounds\": " << rounds << ", \"loads\": [\n";
    bool first = true;
    // The map sorts its keys, so loads come out by shape name, then size, then reader name, not in
    // the order they were run.
    for (const auto& [key, f] : figures) {
        const auto& [shape, entries, reader] = key;
        // The separator goes before each record but the first, because JSON allows no trailing
        // comma.
        out << (first ? "" : ",\n") << "  {\"shape\": \"" << shape << "\", \"entries\": " << entries
            << ", \"reader\": \"" << reader << "\", \"file_bytes\": " << fileBytes[{shape, entries}]
            << ", \"ns\": ";
        WriteList(out, f.nanoseconds);
        out << ", \"peak_bytes\": ";
        WriteList(out, f.peakBytes);
        out << "}";
        first = false;
    }
    out << "\n]}\n";
    return out ? 0 : 1;
}
