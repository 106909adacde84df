#pragma once

#include "chords/ChordCatalogue.h"
#include "chords/FingeringFileCheck.h"
#include "ini/IniLineObserver.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ReportWriter.h"

class CIniDocument;

// Which checks run besides the ones that always do. A further check switched
// on from the command line gets a flag here and one row in main.cpp's table.
struct CheckOptions {
    // Judge every chord tab as a fingering of its chord: its notes, its bass,
    // its stretch and its fingers ("--no-music" turns it off).
    bool music = true;
};

// Checks a chord data file against the catalogue, exactly as the program reads
// it: give it to CIniDocument::LoadFile of `ini` as the line observer, then
// call Finish. Findings go to `report` as soon as their place in it is
// certain. What it keeps beside the store is a few numbers an entry, and text
// only for the findings the report shows.
class ChordFileCheck : public IniLineObserver {
public:
    ChordFileCheck(const CIniDocument& ini, ReportWriter& report, const CheckOptions& options = {},
                   const ChordCatalogue& catalogue = ChordCatalogue::Get());

    void OnLine(const IniLineEvent& line) override;

    // After the load: the findings that needed the whole file, then those
    // about the file as a whole in catalogue order.
    void Finish(CIniDocument& ini);

    // How many chord entries the program will show.
    std::size_t ChordTabCount() const { return m_chordTabs.size(); }

private:
    struct EntryLines {
        std::size_t first;
        std::size_t last;
    };
    // What is known of one section of the store, at the same position.
    struct SectionRecord {
        std::vector<EntryLines> entries;  // at the entry's position in the store
        const ChordList* list = nullptr;  // the list read from it, if any
        bool known = false;               // a list's section or the Version section
        std::size_t firstLine = 0;        // its first entry
        std::size_t firstPiece = 0;
        bool allBeforeHeaders = true;
    };
    struct Repeat {
        std::size_t line;
        std::size_t piece;
        std::size_t section;
        std::size_t entry;
    };
    // The line that gives the tab read for a chord key (the last one).
    struct ChordTab {
        std::size_t line;
        std::size_t piece;
        const ChordList* list;
        std::vector<const ChordItem*> items;
    };
    struct OpenHeader {
        std::size_t line;
        std::size_t piece;
        std::string name;
    };

    void OnLineEnd(const IniLineEvent& line);
    void OnSkipped(const IniLineEvent& line);
    void OnEntry(const IniLineEvent& line);
    void CloseHeader(bool lastInFile);
    SectionRecord& SectionOf(std::string_view name, std::size_t& position);
    void CheckServing(const IniLineEvent& line, const SectionRecord& section);
    void Defer(std::size_t line);

    void ReportRepeats();
    void ReportUnknownSections(CIniDocument& ini);
    void ReportChordTabs(CIniDocument& ini);
    void ReportMusic(CIniDocument& ini);
    void ReportMissing(CIniDocument& ini);

    const CIniDocument& m_ini;
    ReportWriter& m_report;
    CheckOptions m_options;
    const ChordCatalogue& m_catalogue;
    // Every chord key, with the lists that use it.
    std::map<std::string, std::vector<const ChordList*>, std::less<>> m_listsByKey;

    std::vector<SectionRecord> m_sections;
    std::string m_lastSectionName;  // the section m_lastSection is for
    std::size_t m_lastSection = static_cast<std::size_t>(-1);
    std::vector<Repeat> m_repeats;               // the ones the report shows
    std::vector<std::size_t> m_unknownSections;  // positions, the ones the report shows
    std::map<std::pair<std::size_t, std::size_t>, ChordTab> m_chordTabs;  // (section, entry)
    std::optional<OpenHeader> m_openHeader;                               // no entry after it yet
    std::size_t m_longLineParts = 0;                                      // of the line being read, when long
    bool m_lineHadNul = false;
    bool m_seenHeader = false;
    // The first line that a finding made only at the end may be about.
    std::size_t m_firstDeferred = static_cast<std::size_t>(-1);
    EntryLineRecorder m_entryLines;  // the line of each chord entry, for the musical check
};

// Runs the check of the file at `path` and writes the report to `out`: one
// line a finding ("FILE:LINE: error: ...", the file's name escaped as its
// text is), then a summary line. Returns the
// exit status: 0 complete and clean, 1 something found, 2 the file cannot be
// read (then one line on `err` says why).
int RunCheck(const std::string& path, const CheckOptions& options, std::ostream& out, std::ostream& err);
