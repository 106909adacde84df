#pragma once

#include "ini/IniLineObserver.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CIniDocument;
class ChordCatalogue;
struct ChordItem;
struct ChordList;

// The chord a key's tab is a fingering of: the label equal to the key when an
// item of the list bears it (so "G5" is the G power chord even where it serves
// the sixth "G"), otherwise the label of the item that has the key.
const std::string& JudgingLabel(const ChordList& list, const ChordItem& item);

// What a finding is about.
enum class FingeringFindingKind {
    Notation,       // the tab is not in the tab notation, so it was not judged
    ChordName,      // the label could not be read: a fault of this checker
    Fingering,      // the tab is not the chord, or a hand cannot play it
    SameAsEarlier,  // an earlier item with the same label has this fingering
};

// One thing wrong with one chord entry of a data file.
struct FingeringFinding {
    FingeringFindingKind kind = FingeringFindingKind::Fingering;
    std::string section;   // "AChords"
    std::string key;       // "A2"
    std::size_t line = 0;  // the line that gave the entry; 0 when unknown
    std::string tab;       // the entry's value, as written
    std::string notes;     // the notes it sounds, low to high: "A2 E3 A3 C#4 E4"
    std::string problem;   // "B is not a tone of Am"
};

// Remembers which line of a file gave each entry (the last one, when a name
// occurs twice, since that is the value the store keeps). Pass it to
// CIniDocument::LoadFile, then to CheckFingerings.
class EntryLineRecorder : public IniLineObserver {
public:
    void OnLine(const IniLineEvent& line) override;
    // The line of `entry` in `section`, or 0.
    std::size_t LineOf(const std::string& section, const std::string& entry) const;

private:
    std::map<std::pair<std::string, std::string>, std::size_t> m_lines;
};

// Judges the tab of every chord key of `catalogue` that `ini` holds: each
// must be a correct, playable fingering of its chord (FingeringCheck), and
// items with the same label in one list must have different fingerings. The
// key "G5", which serves the sixth "G" and the first "G5", is judged as the
// G power chord. Keys the file lacks are not judged here. Findings come in
// catalogue order.
std::vector<FingeringFinding> CheckFingerings(CIniDocument& ini, const ChordCatalogue& catalogue,
                                              const EntryLineRecorder* lines = nullptr);
// The same against the program's own catalogue.
std::vector<FingeringFinding> CheckFingerings(CIniDocument& ini, const EntryLineRecorder* lines = nullptr);

// One line of report: `[AChords] A2=x02220 (line 5): A2 E3 A3 C#4 E4: problem`.
std::string FormatFinding(const FingeringFinding& finding);
