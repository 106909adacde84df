#pragma once

#include <optional>
#include <string>
#include <vector>

// One item of a chord list: the text the list shows and the entry name under
// which chords.ini stores its tab string.
struct ChordItem {
    std::string label;
    std::string key;
};

// One of the seven drop-down chord lists of the main dialog, with everything
// needed to show it and to look up the tab of a picked item.
struct ChordList {
    char letter = 0;               // 'A' to 'G': every label begins with it
    std::string caption;           // the static text beside the list: "A..."
    std::string letterSection;     // the section of chords.ini: "AChords"
    std::vector<ChordItem> items;  // in display order
    std::vector<int> caseTable;    // list position -> case number (1-based)

    // The number of items, N.
    int Count() const;
    // The case number of the item at zero-based `position`, or none when the
    // position lies outside 0 to N - 1 (a list with no selection reports -1).
    std::optional<int> CaseAtPosition(int position) const;
    // Item `caseNumber` (1 to N), or null for any other number.
    const ChordItem* ItemForCase(int caseNumber) const;
    // The item at zero-based `position`, or null outside the list.
    const ChordItem* ItemAtPosition(int position) const;
};

// The program's built-in chord vocabulary: seven lists in letter order A to G,
// 270 items in all. Constant for the whole run; built on first use.
class ChordCatalogue {
public:
    static const ChordCatalogue& Get();

    const std::vector<ChordList>& Lists() const { return m_lists; }
    // The list for letter 'A' to 'G', or null.
    const ChordList* FindByLetter(char letter) const;
    // All items of all lists: 270.
    int ItemCount() const;

private:
    ChordCatalogue();

    std::vector<ChordList> m_lists;
};

// The chord keys of a list with these labels, in the same order: an item's
// label when no earlier item bears the same label, otherwise the label followed
// by the decimal count of earlier items with that label ("A", "A1", "A2").
std::vector<std::string> DeriveChordKeys(const std::vector<std::string>& labels);
