/*
 * Generates settings files on demand and caches them by shape and size. On a cache miss
 * GetBenchFile has Write build the whole text in memory and store it in a temporary folder. Names,
 * values and section numbers are computed from an entry's index alone, so a benchmark can work out
 * what a file holds without reading it. RunBenchmarkMain is the shared start-up of the benchmark
 * programs.
 */
#include "BenchFiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <utility>

namespace {

// The folder of generated files, made on first use and removed at exit.
class BenchFolder {
public:
    BenchFolder()
    {
        // The random suffix keeps runs going on at the same time out of each other's folders.
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("fretlore-bench-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~BenchFolder()
    {
        // The overload that takes an error code reports failure there, since an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

std::string Numbered(const char* prefix, std::size_t number, int digits)
{
    // Room for the longest result: the 11 characters of "x32010 tab ", the 20 digits of the
    // largest 64-bit number and the closing null make 32.
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*zu", prefix, digits, number);
    return text;
}

BenchFile Write(FileShape shape, std::size_t entries)
{
    BenchFile file;
    file.entries = entries;
    file.sections = BenchSectionCount(shape, entries);
    file.path =
        (Folder().Path() / (std::string(ShapeName(shape)) + "-" + std::to_string(entries) + ".ini")).string();
    std::string text;
    text.reserve(entries * 40);
    // No entry belongs to this section number, so the first entry always writes a header.
    std::size_t section = static_cast<std::size_t>(-1);
    for (std::size_t entry = 0; entry < entries; ++entry) {
        const std::size_t wanted = BenchSectionOf(shape, entries, entry);
        if (wanted != section) {
            section = wanted;
            text += '[' + BenchSectionName(section) + "]\n";
        }
        text += BenchEntryName(entry) + '=' + BenchEntryValue(entry) + '\n';
    }
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only at that
    // point.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.path.c_str());
        std::exit(1);
    }
    file.bytes = text.size();
    return file;
}

}  // namespace

std::string BenchSectionName(std::size_t section)
{
    return Numbered("section", section, 4);
}
std::string BenchEntryName(std::size_t entry)
{
    return Numbered("entry", entry, 7);
}
std::string BenchEntryValue(std::size_t entry)
{
    return Numbered("x32010 tab ", entry, 7);
}

std::size_t BenchSectionCount(FileShape shape, std::size_t entries)
{
    // At least one section even for an empty file, which keeps BenchSectionOf from dividing by
    // zero.
    if (shape == FileShape::OneSection || entries == 0)
        return 1;
    return entries < 1000 ? entries : 1000;
}

std::size_t BenchSectionOf(FileShape shape, std::size_t entries, std::size_t entry)
{
    const std::size_t sections = BenchSectionCount(shape, entries);
    // Rounded up, so the last entry still falls below the section count: 10,000 entries over 1,000
    // sections give 10 each, and entry 9,999 lands in section 999.
    const std::size_t perSection = (entries + sections - 1) / sections;
    return entry / perSection;
}

const char* ShapeName(FileShape shape)
{
    return shape == FileShape::OneSection ? "one-section" : "1000-sections";
}

const BenchFile& GetBenchFile(FileShape shape, std::size_t entries)
{
    // Nothing is ever erased, so a returned reference stays good until the program ends.
    static std::map<std::pair<FileShape, std::size_t>, std::unique_ptr<BenchFile>> files;
    auto& file = files[{shape, entries}];
    if (!file)
        file = std::make_unique<BenchFile>(Write(shape, entries));
    return *file;
}

int RunBenchmarkMain(int argc, char** argv, void (*registerAll)())
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the options it knows, so whatever is left is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
