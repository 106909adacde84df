#pragma once

#include <string>

// Loads in fresh processes, the program's real case: this program starts
// itself again for every load, and the child loads one file once and prints
// how long the load took and its own peak resident memory.
inline constexpr const char kFreshRunsFlag[] = "--fretlore-fresh-runs";

// Every reader on every generated file, `rounds` times, the readers taking
// turns within a round so that a busy spell of the machine falls on all of
// them alike. Writes the figures of every load as JSON to `outPath`.
int RunFreshLoads(int rounds, const std::string& outPath);
