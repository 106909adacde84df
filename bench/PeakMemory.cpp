#include "PeakMemory.h"

#include "Readers.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The high-water mark of this process's resident memory. Read from the
// process itself: the rusage of a child that was started by exec also counts
// the memory of the program it replaced.
std::size_t OwnPeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            std::size_t kib = 0;
            fields >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

}  // namespace

FreshLoad LoadInFreshProcess(const std::string& reader, const std::string& path)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // Paths of generated files hold no quote; the program's own path may hold spaces.
    std::string command;
    for (const std::string& word : {self.string(), std::string(kPeakMemoryFlag), reader, path})
        command.append(" '").append(word).append("'");
    std::FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr)
        return {};
    unsigned long long nanoseconds = 0;
    unsigned long long bytes = 0;
    const bool read = std::fscanf(child, "%llu %llu", &nanoseconds, &bytes) == 2;
    const bool ok = ::pclose(child) == 0;
    if (!read || !ok)
        return {};
    return {true, static_cast<double>(nanoseconds), static_cast<std::size_t>(bytes)};
}

int RunPeakMemoryChild(const std::string& readerName, const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    if (readerName != "none") {
        Reader reader{};
        if (!ReaderFromName(readerName, reader) || !LoadWith(reader, path))
            return 1;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld %zu\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()),
                OwnPeakResidentBytes());
    return 0;
}
