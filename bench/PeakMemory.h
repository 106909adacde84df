#pragma once

#include <cstddef>
#include <string>

// Peak memory of one load, measured in a fresh process so that nothing the
// benchmarks allocated before skews it: this program runs itself with
// kPeakMemoryFlag, the child loads the file once and prints its own peak
// resident set size.
inline constexpr const char kPeakMemoryFlag[] = "--fretlore-peak-memory";

// What a child that loaded `path` once with the reader named `reader` printed
// ("none" loads nothing, which gives the program's own baseline).
struct FreshLoad {
    bool ok = false;
    double nanoseconds = 0;     // the load itself, from open to the store freed again
    std::size_t peakBytes = 0;  // the child's peak resident set size
};
FreshLoad LoadInFreshProcess(const std::string& reader, const std::string& path);

// The child's side: loads, prints the load's time and the peak and returns
// the exit status.
int RunPeakMemoryChild(const std::string& reader, const std::string& path);
