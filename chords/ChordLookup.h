#pragma once

#include "chords/ChordCatalogue.h"

#include <string>
#include <vector>

class CIniDocument;

// The two failure texts the user can see.
inline constexpr char kMissingDataFileText[] =
    "Ini not found!\nPlease make sure the file chords.ini is\nin the same directory as this program.";
inline constexpr char kPositionErrorText[] = "Error!";

// The data file's name, looked for beside the executable.
inline constexpr char kDataFileName[] = "chords.ini";

// The section and entries of the data file's own version and author.
inline constexpr char kVersionSection[] = "Version";
inline constexpr char kVersionEntry[] = "Iniver";
inline constexpr char kAuthorEntry[] = "Author";

// The box a start-up text goes to: the tab box of a chord list, or the
// version or author box. The dialog knows which control each one is.
struct StartupBox {
    enum class Kind { Tab, Version, Author };
    Kind kind = Kind::Tab;
    char letter = 0;  // the list's letter, for a tab box

    static StartupBox TabOf(char listLetter) { return {Kind::Tab, listLetter}; }
    static StartupBox Version() { return {Kind::Version, 0}; }
    static StartupBox Author() { return {Kind::Author, 0}; }
    bool operator==(const StartupBox&) const = default;
};

// One lookup of the start-up fill: which entry goes into which box.
struct StartupLookup {
    std::string section;
    std::string entry;
    StartupBox box;
};

// The nine start-up lookups in order: case 1 of lists A to G into their tab
// boxes, then "Iniver" into the version box and "Author" into the author box.
const std::vector<StartupLookup>& StartupLookups();

// A text for one box.
struct BoxText {
    StartupBox box;
    std::string text;
};

// What the start-up fill found.
struct StartupFill {
    // False when the data file could not be read: show kMissingDataFileText
    // once and leave every box empty.
    bool loaded = false;
    // When loaded: the nine (box, text) pairs in the order of StartupLookups(),
    // each text possibly empty.
    std::vector<BoxText> boxes;
};

// The start-up fill: gives `dataFilePath` to `ini`, loads it once and, when
// that succeeds, makes the nine start-up lookups. The dialog passes
// FilePathBeside(ExecutablePath(), kDataFileName) (platform/ExecutablePath.h); tests pass any path.
StartupFill FillAtStartup(CIniDocument& ini, const std::string& dataFilePath);

// The text for `list`'s tab box when its drop-down reports `position`: the
// stored tab string of the item there (empty when the entry or section is
// missing), or kPositionErrorText when the position lies outside the list, in
// which case the store is not asked.
std::string TabTextForPosition(CIniDocument& ini, const ChordList& list, int position);
