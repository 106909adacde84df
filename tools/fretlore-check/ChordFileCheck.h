#pragma once

#include "chords/ChordCatalogue.h"
#include "chords/FingeringFileCheck.h"
#include "ini/IniLineObserver.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

class CIniDocument;

// Which checks run besides the ones that always do. A further check switched
// on from the command line gets a flag here and one row in main.cpp's table.
struct CheckOptions {
    // Judge every chord tab as a fingering of its chord: its notes, its bass,
    // its stretch and its fingers ("--no-music" turns it off).
    bool music = true;
};

enum class Severity { Error, Warning };

// One thing the checker found. `line` is the 1-based line of the file, or 0
// for a finding about the file as a whole (a missing key, say); `piece` tells
// which part of an over-long line it is about (0 for the first).
struct Finding {
    std::size_t line = 0;
    Severity severity = Severity::Error;
    std::string message;
    std::size_t piece = 0;
};

// One chord entry that the program will show: the line that stores the tab
// read for `key` (the last, when the key is given twice), and the catalogue
// items that show it (two for the shared "G5").
struct ChordTab {
    std::size_t line = 0;
    std::size_t piece = 0;
    const ChordList* list = nullptr;
    std::vector<const ChordItem*> items;
    std::string key;
    std::string tab;
};

// Checks a chord data file against the catalogue, exactly as the program reads
// it: give it to CIniDocument::LoadFile as the line observer, then ask for the
// findings with the loaded document.
class ChordFileCheck : public IniLineObserver {
public:
    explicit ChordFileCheck(const CheckOptions& options = {},
                            const ChordCatalogue& catalogue = ChordCatalogue::Get());

    void OnLine(const IniLineEvent& line) override;

    // Everything found, those about lines in line order, then those about the
    // file as a whole in catalogue order.
    std::vector<Finding> Findings(CIniDocument& ini) const;

    // The chord entries the program will show, in file order.
    std::vector<ChordTab> ChordTabs() const;

private:
    struct EntryLine {
        std::size_t line;
        std::size_t piece;
        std::string section;
        std::string name;
        std::string value;
        bool beforeAnyHeader;
    };
    struct HeaderLine {
        std::size_t line;
        std::size_t piece;
        std::string name;
        bool hasEntries = false;
        bool lastInFile = true;
    };
    struct SkippedLine {
        std::size_t line;
        std::size_t piece;
        std::string text;
    };

    void CheckLines(std::vector<Finding>& findings) const;
    void CheckEntries(std::vector<Finding>& findings) const;
    void CheckUnknownSections(std::vector<Finding>& findings) const;
    void CheckChordTabs(std::vector<Finding>& findings) const;
    // Every check of one chord's tab adds its findings here: a further kind of
    // finding about a tab (such as whether it is the named chord) is one more
    // call in this function.
    void CheckChordTab(const ChordTab& tab, std::vector<Finding>& findings) const;
    void CheckMissing(CIniDocument& ini, std::vector<Finding>& findings) const;
    void CheckMusic(CIniDocument& ini, std::vector<Finding>& findings) const;

    // Whether entry `index` is the last line that gives its name in its section.
    bool IsLastOfItsName(std::size_t index) const;

    CheckOptions m_options;
    const ChordCatalogue& m_catalogue;

    std::vector<EntryLine> m_entries;
    std::vector<HeaderLine> m_headers;
    std::vector<SkippedLine> m_skipped;
    std::map<std::size_t, std::size_t> m_longLines;  // line -> number of parts
    std::set<std::size_t> m_linesWithNul;
    // (section, name) -> indexes into m_entries, in file order
    std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> m_entriesByName;
    bool m_seenHeader = false;
    EntryLineRecorder m_entryLines;  // the line of each entry, for the musical check
};

// Runs the check of the file at `path` and writes the report to `out`: one
// line a finding ("FILE:LINE: error: ..."), then a summary line. Returns the
// exit status: 0 complete and clean, 1 something found, 2 the file cannot be
// read (then one line on `err` says why).
int RunCheck(const std::string& path, const CheckOptions& options, std::ostream& out, std::ostream& err);
