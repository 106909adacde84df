#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A deliberately naive second reading of a settings file, written straight
// from the reader's rules with plain linear scans and no index, so that any
// answer the real reader's index or block reading gets wrong shows up as a
// difference.
struct ReferenceStore {
    using Entries = std::vector<std::pair<std::string, std::string>>;  // name, value
    std::vector<std::pair<std::string, Entries>> sections;             // in order of creation
};

// The store that loading a file of exactly these bytes must give.
ReferenceStore ReadReference(std::string_view bytes);

class CIniDocument;

// Checks a loaded document: its invariants (parallel arrays of equal size,
// unique names, every name found at its own position, GetEntry giving each
// value without touching the last error) and that it holds exactly
// `expected`. Returns "" when all holds, otherwise what failed first.
std::string CheckDocument(CIniDocument& ini, const ReferenceStore& expected);
