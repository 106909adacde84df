#pragma once

#include <cstddef>
#include <string>

// Settings files made for the benchmarks, in a temporary folder that is removed
// when the program ends. Only syntax that every reader measured here reads
// alike: no comments, no spaces around "=", lines far below any reader's line
// limit, and names unique across the whole file.
enum class FileShape {
    OneSection,        // one header, then every entry
    ThousandSections,  // 1,000 headers, the entries spread evenly over them
};

struct BenchFile {
    std::string path;
    std::size_t entries = 0;
    std::size_t sections = 0;
    std::size_t bytes = 0;
};

// The file of `entries` entries in `shape`, written on first use.
const BenchFile& GetBenchFile(FileShape shape, std::size_t entries);

// The names the generated files use, so lookups can ask for them.
std::string BenchSectionName(std::size_t section);
std::string BenchEntryName(std::size_t entry);
std::string BenchEntryValue(std::size_t entry);
// The section that holds entry `entry` in a file of that shape and size.
std::size_t BenchSectionOf(FileShape shape, std::size_t entries, std::size_t entry);
std::size_t BenchSectionCount(FileShape shape, std::size_t entries);

const char* ShapeName(FileShape shape);

// A benchmark program's main after its own options: Google Benchmark's
// command line, then the benchmarks `registerAll` registers, run and reported.
int RunBenchmarkMain(int argc, char** argv, void (*registerAll)());
