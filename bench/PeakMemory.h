#pragma once

#include <cstddef>
#include <string>

// Peak memory of one load, measured in a fresh process so that nothing the
// benchmarks allocated before skews it: this program runs itself with
// kPeakMemoryFlag, the child loads the file once and prints its own peak
// resident set size.
inline constexpr const char kPeakMemoryFlag[] = "--fretlore-peak-memory";

// Peak resident bytes of a child that loads `path` with the reader named
// `reader` ("none" loads nothing, which gives the program's own baseline);
// 0 when the child failed.
std::size_t PeakResidentBytes(const std::string& reader, const std::string& path);

// The child's side: loads, prints the peak and returns the exit status.
int RunPeakMemoryChild(const std::string& reader, const std::string& path);
