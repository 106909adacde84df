/*
 * Turns seven fixed tables of label text into the lists the dialog shows and the tab lookup reads.
 * Get() builds the single catalogue on its first call: the constructor runs MakeList over
 * kListDefinitions, and MakeList takes the keys from DeriveChordKeys and fills the case table
 * beside the items. After that nothing changes, so the lookups only read. A position picked in a
 * list goes through the case table to a case number, and from there to an item whose key names the
 * chords.ini entry.
 */
#include "chords/ChordCatalogue.h"

#include <algorithm>
#include <map>
#include <span>

namespace {

// The chord labels of each list, in display order, exactly as the lists show
// them. This is the one place they are written: the keys, the case tables and
// the dialog's initial data are all derived from here.
const char* const kLabelsA[] = {
    "A",      "A",       "A",      "A#7 (Bb7)", "A(add B)", "A(add B)", "A(no 3rd)", "A/C#", "A/C#",
    "A/C#",   "A/D",     "A/E",    "A/G",       "A13",      "A5",       "A5",        "A6",   "A6",
    "A6sus4", "A7",      "A7sus4", "A9",        "Ab",       "Ab",       "Abmaj",     "Ab/A", "Ab5",
    "Ab7",    "Ab9",     "Am",     "Am",        "Am/E",     "Amaj",     "Am(add B)", "Am7",  "Am7",
    "Am7/G",  "Am7sus4", "Amsus2", "Ao/C",      "Asus11",   "Asus4",
};

// The three Bb7 entries are separate items, keyed Bb7, Bb71 and Bb72 by their order. Dropping one
// would take away the last of these keys, whichever entry was dropped.
const char* const kLabelsB[] = {
    "B",    "B(add E)", "B/A",     "B5",    "B5",         "B5/C#",   "B7",     "B7",   "B7#9",
    "B7/A", "B7/F#",    "Bb",      "Bbmaj", "Bb/D",       "Bb/F",    "Bb5",    "Bb5",  "Bb7",
    "Bb7",  "Bb7",      "Bb7sus4", "Bbm",   "Bbm6",       "Bbmaj7",  "Bbmaj7", "Bdim", "Bm",
    "Bm",   "Bmaj",     "Bm/E",    "Bm7",   "Bm7(-9/-5)", "Bm7sus4", "Bo7",    "Bsus",
};

const char* const kLabelsC[] = {
    "C",      "C",        "C#5",          "C#7",  "C#9",  "C#m",   "C#m",   "C#m7",  "C#m7",
    "C#o",    "C(add 9)", "C+/G#(add B)", "C/D",  "C/D",  "C/E",   "C/E",   "C/G",   "C/G",
    "C/G",    "C11",      "C5",           "C5/D", "C6",   "C6",    "C7",    "C7",    "C7sus",
    "C7sus4", "C9",       "Cm",           "Cm",   "Cmaj", "Cmaj7", "Cmaj7", "Csus2", "Csus4/F",
};

const char* const kLabelsD[] = {
    "D",      "D",      "D",         "D#5",        "D#7 (Eb7)",     "D#m (Ebm)", "D+/C", "D/A",
    "D/F#",   "D/F#",   "D/F#",      "D/G",        "D11",           "D5",        "D5",   "D5/A",
    "D5/F#",  "D7",     "D7",        "D7",         "D7#9",          "D7/F#",     "D7b9", "D9",
    "D9",     "Db",     "Db",        "Db",         "Dbmaj (C#maj)", "Db/Ab",     "Db5",  "Dbmaj7",
    "Dbmaj7", "Dm",     "Dm(add E)", "Dm(no 3rd)", "Dmaj",          "Dm7",       "Dm7",  "Dm7",
    "Dm7-5",  "Dsus+4", "Dsus2",     "Dsus4",
};

const char* const kLabelsE[] = {
    "E",   "E",     "E(add F#)", "E5",         "E5",   "E7",  "E7",    "E9",    "Eb",     "Eb",     "Ebmaj",
    "Eb+", "Eb/Ab", "Eb/Bb",     "Eb5",        "Eb7",  "Eb7", "Eb7",   "Eb9",   "Ebmaj7", "Ebmaj7", "Em",
    "Em",  "Emaj",  "Em(add 9)", "Em(add F#)", "Em/D", "Em7", "Em7/A", "Emaj7", "Emsus4", "Esus3",
};

const char* const kLabelsF[] = {
    "F",   "F#",  "F#maj (Gbmaj)", "F#+", "F#7",    "F#7", "F#7", "F#m", "F#m",   "F#m/E", "F#m7",
    "F#o", "F/A", "F/C",           "F/G", "F5",     "F5",  "F5",  "F5i", "F6",    "F7",    "F7+9",
    "Fm",  "Fm",  "Fmaj",          "Fm6", "Fm6/Ab", "Fm7", "Fm7", "Fm9", "Fmaj7", "Fmaj7", "Fmaj7",
};

const char* const kLabelsG[] = {
    "G",         "G",
    "G",         "G",
    "G",         "G",
    "G#7 (Ab7)", "G#m (Abm)",
    "G#m7",      "G(no 3rd)",
    "G+",        "G+",
    "G+sus2",    "G/A",
    "G/A",       "G/B",
    "G/B",       "G/B",
    "G/B",       "G/D",
    "G/E",       "G/F",
    "G/F#",      "G5",
    "G5",        "G5",
    "G6",        "G6",
    "G6sus2",    "G7",
    "G7/B",      "G7sus2",
    "G9",        "G9",
    "Gm",        "Gm",
    "Gmaj",      "Gm6",
    "Gm7",       "Gm7",
    "Gm9",       "Gmaj7",
    "Gmaj7",     "Gsus+4",
    "Gsus2",     "Gsus2(add Eb)",
    "Gsus4",     "Gsus4",
};

// The span borrows a static label array and takes its length from it, so a table can grow without
// a count to adjust.
struct ListDefinition {
    char letter;
    std::span<const char* const> labels;
};

const ListDefinition kListDefinitions[] = {
    {'A', kLabelsA}, {'B', kLabelsB}, {'C', kLabelsC}, {'D', kLabelsD},
    {'E', kLabelsE}, {'F', kLabelsF}, {'G', kLabelsG},
};

ChordList MakeList(const ListDefinition& definition)
{
    ChordList list;
    list.letter = definition.letter;
    // The letter becomes a one-character string first; a bare char plus a literal would be pointer
    // arithmetic.
    list.caption = std::string(1, definition.letter) + "...";
    list.letterSection = std::string(1, definition.letter) + "Chords";

    const std::vector<std::string> labels(definition.labels.begin(), definition.labels.end());
    const std::vector<std::string> keys = DeriveChordKeys(labels);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        list.items.push_back({labels[i], keys[i]});
        // The lists are never sorted, so position p always shows case p + 1.
        list.caseTable.push_back(static_cast<int>(i) + 1);
    }
    return list;
}

}  // namespace

// One pass with a running count for each label, so a key depends only on the equal labels before
// it: A, A, A/C#, A gives A, A1, A/C#, A2. No labels give no keys.
std::vector<std::string> DeriveChordKeys(const std::vector<std::string>& labels)
{
    std::vector<std::string> keys;
    keys.reserve(labels.size());
    std::map<std::string, int> earlier;  // label -> items with it so far
    for (const std::string& label : labels) {
        // operator[] starts an unseen label at 0 and the postfix increment returns the count
        // before this item, so the first bearer keeps its plain label.
        const int count = earlier[label]++;
        keys.push_back(count == 0 ? label : label + std::to_string(count));
    }
    return keys;
}

int ChordList::Count() const
{
    return static_cast<int>(items.size());
}

std::optional<int> ChordList::CaseAtPosition(int position) const
{
    // Tested while position is still signed; cast first, -1 would become a huge index.
    if (position < 0 || position >= static_cast<int>(caseTable.size()))
        return std::nullopt;
    return caseTable[static_cast<std::size_t>(position)];
}

const ChordItem* ChordList::ItemForCase(int caseNumber) const
{
    if (caseNumber < 1 || caseNumber > Count())
        return nullptr;
    // Relies on the items standing in case order: case 1 is items[0]. The pointer leads into this
    // list and lasts only as long as its items stay put.
    return &items[static_cast<std::size_t>(caseNumber - 1)];
}

const ChordItem* ChordList::ItemAtPosition(int position) const
{
    // Position 2 of the A list gives case 3, then items[2], the third A with key A2.
    const std::optional<int> caseNumber = CaseAtPosition(position);
    return caseNumber ? ItemForCase(*caseNumber) : nullptr;
}

// Appending may move lists already stored, but callers get pointers only after Get() returns. The
// order of kListDefinitions becomes the order of Lists().
ChordCatalogue::ChordCatalogue()
{
    for (const ListDefinition& definition : kListDefinitions)
        m_lists.push_back(MakeList(definition));
}

const ChordCatalogue& ChordCatalogue::Get()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const ChordCatalogue catalogue;
    return catalogue;
}

const ChordList* ChordCatalogue::FindByLetter(char letter) const
{
    const auto found = std::find_if(m_lists.begin(), m_lists.end(),
                                    [letter](const ChordList& list) { return list.letter == letter; });
    return found == m_lists.end() ? nullptr : &*found;
}

int ChordCatalogue::ItemCount() const
{
    int count = 0;
    for (const ChordList& list : m_lists)
        count += list.Count();
    return count;
}
