#pragma once

#include <string>
#include <string_view>

// What keeps `tab` from being a tab string (the notation ReadTabNotation in
// chords/TabString.h reads), or "" when it is one, in the words of the
// checker's warning to data authors; odd bytes are quoted as the report shows them.
std::string TabNotationProblem(std::string_view tab);
