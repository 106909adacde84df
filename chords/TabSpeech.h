#pragma once

#include <string>
#include <string_view>

// A tab string as a screen reader should say it: the symbols one by one, then
// what each string does, low E first, e.g.
// "x 0 2 2 2 0: low E muted, A open, D fret 2, G fret 2, B fret 2, high E open".
// Empty for a text that is not in the tab notation: there is nothing to
// explain beyond the text itself.
std::string SpokenTab(std::string_view text);
