#pragma once

#include "chords/ChordCatalogue.h"

#include <cstdint>
#include <vector>

// The main dialog's initial data: the records that fill the seven chord lists
// when the dialog opens, each adding one label to its drop-down list. List
// A's records come first, then B to G, each list's in display order, so the
// lists show the catalogue's order.
std::vector<std::uint8_t> BuildListInitialData(const ChordCatalogue& catalogue);
