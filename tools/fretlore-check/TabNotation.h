#pragma once

#include <string>
#include <string_view>

// What keeps `tab` from being a tab string in the notation data authors write,
// or "" when it is one. The notation: six symbols from the low string to the
// high string, each "x" (not played) or a fret number; six characters side by
// side when every fret is 0 to 9 ("x02220"), six fields joined by "-" when a
// fret is 10 or more ("x-12-14-14-14-12"). Frets go up to 24.
std::string TabNotationProblem(std::string_view tab);
