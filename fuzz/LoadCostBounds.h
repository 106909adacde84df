#pragma once

#include "ini/LoadCost.h"

#include <cstddef>
#include <string>

// Bounds on the work of one load of a file of `size` bytes, shared by the
// fuzzer and the tests. Each byte is looked at by the line split (twice where
// a piece ends), the NUL search, the "=" search, the hash and the compare of
// its name (up to four compares in a small section) and the count that sizes
// its section: well under 24 looks. Probing a table at most three quarters
// full, with its growths, stays far below 32 slots a byte. A section reserves
// at most one entry for every 16 bytes up to the next line that starts with
// "[", and one for each header: fewer than one for every two bytes.
constexpr std::size_t kBytesExaminedPerByte = 24;
constexpr std::size_t kSlotsTouchedPerByte = 32;

// What of `cost` passes its bound for `size` bytes, or "" when all is within.
inline std::string LoadCostProblem(const IniLoadCost& cost, std::size_t size)
{
    const std::size_t bytes = size + 1;
    const std::string of = " for " + std::to_string(size) + " bytes";
    if (cost.bytesExamined > kBytesExaminedPerByte * bytes)
        return "examined " + std::to_string(cost.bytesExamined) + " bytes" + of;
    if (cost.slotsTouched > kSlotsTouchedPerByte * bytes)
        return "touched " + std::to_string(cost.slotsTouched) + " index slots" + of;
    if (cost.entriesReserved > bytes / 2)
        return "reserved " + std::to_string(cost.entriesReserved) + " entries" + of;
    return {};
}
