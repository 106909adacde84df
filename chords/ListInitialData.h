#pragma once

#include "chords/ChordCatalogue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The main dialog's initial data: the records that fill the seven chord lists
// when the dialog opens. Little-endian; each record is
//   u16 control number, u16 message (0x0403: add a string to a drop-down list),
//   u32 length of the text counting its final NUL, the NUL-ended text;
// a u16 0 ends the data. List A's records come first, then B to G, each list's
// in display order, so the lists show the catalogue's order.
inline constexpr std::uint16_t kInitialDataAddString = 0x0403;

// One record of the initial data.
struct InitialDataRecord {
    std::uint16_t control = 0;
    std::uint16_t message = 0;
    std::string text;  // without the final NUL
};

// The initial-data bytes of every list of `catalogue`.
std::vector<std::uint8_t> BuildListInitialData(const ChordCatalogue& catalogue);

// The records of initial-data bytes in order, or none when the bytes are not
// well formed (a record cut short, a length of 0, a text whose NUL is not at
// its end, or no terminating u16 0).
std::optional<std::vector<InitialDataRecord>> ParseListInitialData(std::span<const std::uint8_t> bytes);
