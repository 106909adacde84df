/*
 * Maps a string's number to literal menu text, which lasts as long as the program.
 */
#include "res/StringTable.h"

#include "res/ResourceIds.h"

std::optional<std::string_view> FindStringResource(int id)
{
    switch (id) {
    case IDS_ABOUTBOX:
        return "&About Fretlore...";
    // The tab sets the shortcut apart from the item's name.
    case IDS_CHORDDIAGRAM:
        return "Chord &Diagram\tCtrl+D";
    default:
        return std::nullopt;
    }
}
