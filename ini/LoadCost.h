#pragma once

#include <cstddef>

// The work of a load that could grow faster than the file if some input made
// it: bytes of the text that a scan looks at, name-index slots probed or
// filled, and entries reserved ahead of their lines. Counted only in the builds
// for the fuzzer and the tests (FRETLORE_INI_COUNT_COST), which assert that
// each stays within a few times the size of the file, whatever the file holds;
// the program's build counts nothing.
struct IniLoadCost {
    std::size_t bytesExamined = 0;
    std::size_t slotsTouched = 0;
    std::size_t entriesReserved = 0;
};

#ifdef FRETLORE_INI_COUNT_COST
// Since the last reset, in this process (a test or fuzzer runs one load at a time).
inline IniLoadCost g_iniLoadCost;
#define FRETLORE_INI_COST(field, amount) (g_iniLoadCost.field += static_cast<std::size_t>(amount))
#else
#define FRETLORE_INI_COST(field, amount) static_cast<void>(0)
#endif
