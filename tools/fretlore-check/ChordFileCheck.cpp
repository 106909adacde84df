/*
 * Judges a chord data file in two stages: line by line while it loads, then as a whole. RunCheck
 * hands a ChordFileCheck to LoadFile, whose line events reach OnLine; findings that are certain go
 * to the report at once, while repeats, unknown sections and chord tabs are kept as records until
 * Finish. The records mirror the document by position, so a section or entry has the same index in
 * both. The earliest waiting line holds back the output from there on, which keeps findings in
 * line order. What is missing from the file is reported last.
 */
#include "ChordFileCheck.h"

#include "FileForm.h"
#include "TabNotation.h"
#include "common/TerminalText.h"

#include "chords/ChordLookup.h"
#include "ini/IniDocument.h"
#include "ini/IniInputFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <system_error>

namespace {

std::string Section(std::string_view name)
{
    return "[" + EscapeForReport(name, 40) + "]";
}

std::string Quoted(std::string_view text)
{
    return QuoteForReport(text, 40);
}

// Takes off spaces and tabs only. The result is a view into `text` and must not outlive it; text
// of nothing but blanks gives an empty view, which OnSkipped tests for.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Folds A to Z only, whatever the locale; other bytes must be equal. The sizes are compared first
// because std::equal reads as many characters of `b` as `a` has.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The correct spelling, and the words that tell how the given name differs from it.
struct NearMatch {
    std::string known;
    std::string how;
};

// How `name` nearly matches one of `known` although it is none of them: by
// other case, by spaces or tabs around it, or both.
std::optional<NearMatch> FindNearMatch(std::string_view name, const std::vector<std::string>& known)
{
    // Each kind of difference gets its own pass, so the order of `known` does not decide between
    // them: " Am" against "AM" and "Am" finds "Am", by spaces alone. The caller must have ruled
    // out an exact match, which the second pass would call "other case".
    const std::string_view trimmed = Trimmed(name);
    const bool spaced = trimmed.size() != name.size();
    for (const std::string& candidate : known) {
        if (spaced && trimmed == candidate)
            return NearMatch{candidate, "spaces around the name"};
    }
    for (const std::string& candidate : known) {
        if (EqualIgnoringCase(name, candidate))
            return NearMatch{candidate, "other case"};
    }
    for (const std::string& candidate : known) {
        if (spaced && EqualIgnoringCase(trimmed, candidate))
            return NearMatch{candidate, "other case and spaces around the name"};
    }
    return std::nullopt;
}

std::vector<std::string> KeysOf(const ChordList& list)
{
    std::vector<std::string> keys;
    for (const ChordItem& item : list.items)
        keys.push_back(item.key);
    return keys;
}

// The match is exact, case included, and nullptr means that no chord list is read from this
// section. The pointer leads into the catalogue and is kept in the section records.
const ChordList* ListForSection(const ChordCatalogue& catalogue, std::string_view section)
{
    for (const ChordList& list : catalogue.Lists()) {
        if (list.letterSection == section)
            return &list;
    }
    return nullptr;
}

// Static, so the returned reference stays valid after the call.
const std::vector<std::string>& VersionEntries()
{
    static const std::vector<std::string> entries = {kVersionEntry, kAuthorEntry};
    return entries;
}

// Pieces count from 0, so piece 1 reads as "part 2". The first piece gets no note, even when its
// line goes on.
std::string PartNote(std::size_t piece)
{
    if (piece == 0)
        return {};
    return " (part " + std::to_string(piece + 1) + " of the long line)";
}

std::string CountOf(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "items 6 and 24 of list G, "G" and "G5"" or "item 2 of list A, "A"".
std::string ItemsText(const ChordList& list, const std::vector<const ChordItem*>& items)
{
    std::string numbers;
    std::string labels;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Three items are joined as "6, 9 and 24", two as "6 and 24".
        const std::string separator = i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ");
        // The number is the item's place in the list, counted from 1. It comes from pointer
        // subtraction, so the items must point into this very list and not at copies.
        numbers += separator + std::to_string(items[i] - list.items.data() + 1);
        labels += separator + Quoted(items[i]->label);
    }
    return (items.size() == 1 ? "item " : "items ") + numbers + " of list " + list.letter + ", " + labels;
}

// Several items can share a key, so all of them are returned, in list order. The pointers hold
// only as long as the list's items stay where they are.
std::vector<const ChordItem*> ItemsWithKey(const ChordList& list, std::string_view key)
{
    std::vector<const ChordItem*> items;
    for (const ChordItem& item : list.items) {
        if (item.key == key)
            items.push_back(&item);
    }
    return items;
}

}  // namespace

// Indexes the catalogue by key, so that CheckServing can tell which lists use a name. The search
// before each push keeps a list from being entered twice when several of its items share a key.
// Lists are compared by address here and later.
ChordFileCheck::ChordFileCheck(const CIniDocument& ini, ReportWriter& report, const CheckOptions& options,
                               const ChordCatalogue& catalogue)
    : m_ini(ini), m_report(report), m_options(options), m_catalogue(catalogue)
{
    for (const ChordList& list : m_catalogue.Lists()) {
        for (const ChordItem& item : list.items) {
            std::vector<const ChordList*>& lists = m_listsByKey[item.key];
            if (std::find(lists.begin(), lists.end(), &list) == lists.end())
                lists.push_back(&list);
        }
    }
}

// Holds back the output from this line on. The mark only moves towards the start of the file, so
// the earliest waiting line decides.
void ChordFileCheck::Defer(std::size_t line)
{
    m_firstDeferred = std::min(m_firstDeferred, line);
}

// Takes one event for a line, or one for each piece of a line that is too long. What concerns the
// whole line is gathered over its pieces and reported after the last one.
void ChordFileCheck::OnLine(const IniLineEvent& line)
{
    // Every finding about an earlier line is known by now, unless it waits
    // for an open header or for the end of the file.
    std::size_t certain = std::min(line.lineNumber, m_firstDeferred);
    if (m_openHeader)
        certain = std::min(certain, m_openHeader->line);
    m_report.WriteBefore(certain);

    // The last piece no longer says that the line continues, so its piece number is tested as
    // well. Pieces 0, 1 and 2 leave a count of 3; an ordinary line leaves it at 0.
    if (line.continues || line.piece > 0)
        m_longLineParts = line.piece + 1;
    // A NUL in one piece must be remembered until the last piece arrives.
    m_lineHadNul = m_lineHadNul || line.hadNul;

    switch (line.kind) {
    case IniLineKind::Empty:
        break;
    case IniLineKind::Header:
        // Must come before the new header is stored, which would overwrite the open one and lose
        // its finding.
        CloseHeader(false);
        m_openHeader = OpenHeader{line.lineNumber, line.piece, std::string(line.section)};
        m_seenHeader = true;
        break;
    case IniLineKind::Entry:
        m_openHeader.reset();  // it has entries
        OnEntry(line);
        break;
    case IniLineKind::Skipped:
        OnSkipped(line);
        break;
    }
    if (!line.continues)
        OnLineEnd(line);
}

// Both findings are about the whole line, so they carry piece 0. The two members are cleared at
// the end, or the next line would inherit them.
void ChordFileCheck::OnLineEnd(const IniLineEvent& line)
{
    if (m_longLineParts > 0) {
        const std::string limit = std::to_string(IniInputFile::kMaxLineLength);
        m_report.AddLine(FindingKind::LongLine, Severity::Error, line.lineNumber, 0,
                         "line is longer than " + limit + " characters: the program reads at most " + limit +
                             " characters a line and takes this one as " + std::to_string(m_longLineParts) +
                             " lines");
    }
    if (m_lineHadNul) {
        m_report.AddLine(FindingKind::NulByte, Severity::Error, line.lineNumber, 0,
                         "line holds a NUL byte: the program ignores the rest of the line after it");
    }
    m_longLineParts = 0;
    m_lineHadNul = false;
}

// A line of blanks loses nothing and is a warning; a line with text is an error, because the
// program drops that text.
void ChordFileCheck::OnSkipped(const IniLineEvent& line)
{
    const std::string_view trimmed = Trimmed(line.text);
    const Severity severity = trimmed.empty() ? Severity::Warning : Severity::Error;
    // Once this kind is no longer shown, the report is told only of the kind and severity, and no
    // message is built.
    if (!m_report.Shows(FindingKind::SkippedLine)) {
        m_report.LeftOut(FindingKind::SkippedLine, severity);
        return;
    }
    std::string message;
    if (trimmed.empty()) {
        message =
            "line holds only spaces or tabs: it is neither a header nor an entry, and the program skips it";
    } else if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
        // Blanks outside the brackets, as in " [Am]", are one way to get here. The test looks at
        // the trimmed text, but the message quotes the line itself so that the blanks can be seen.
        message = Quoted(line.text) +
                  " is no header: a header begins with \"[\" and ends with \"]\", with nothing around them; "
                  "the program skips the line";
    } else {
        message = Quoted(line.text) +
                  " is neither a [section] header nor a name=value entry; the program skips the line";
    }
    m_report.AddLine(FindingKind::SkippedLine, severity, line.lineNumber, line.piece,
                     message + PartNote(line.piece));
}

// Does nothing when no header is open, as after an entry. Skipped lines leave the header open, so
// one followed only by such lines still counts as empty. The flag merely chooses the wording.
void ChordFileCheck::CloseHeader(bool lastInFile)
{
    if (!m_openHeader)
        return;
    const OpenHeader& header = *m_openHeader;
    m_report.AddLine(FindingKind::EmptyHeader, Severity::Warning, header.line, header.piece,
                     "header " + Section(header.name) + " has no entries before " +
                         (lastInFile ? "the end of the file" : "the next header") +
                         ", so the program keeps nothing of it" + PartNote(header.piece));
    // Has to come last, because `header` refers to the object that this destroys.
    m_openHeader.reset();
}

// The document already holds the entry when this runs, so a new section has just been added at its
// end: position 2 while two records exist means that a third is due. The test for -1 forces the
// first look-up even for the empty section name, which an unset last name would equal. Do not keep
// the returned reference across another call, which may add a record.
ChordFileCheck::SectionRecord& ChordFileCheck::SectionOf(std::string_view name, std::size_t& position)
{
    // Sections change only at headers: one look-up each time they do.
    if (m_lastSection == static_cast<std::size_t>(-1) || name != m_lastSectionName) {
        m_lastSectionName.assign(name);
        m_lastSection = static_cast<std::size_t>(m_ini.FindSection(m_lastSectionName));
    }
    position = m_lastSection;
    if (position == m_sections.size()) {  // made by this entry
        SectionRecord& record = m_sections.emplace_back();
        record.list = ListForSection(m_catalogue, name);
        // A known section without a list is therefore the version section; CheckServing relies on
        // this.
        record.known = record.list != nullptr || name == kVersionSection;
    }
    return m_sections[position];
}

// Records where the entry stands and leaves to Finish whatever later lines can still change. The
// document must already hold the entry, since its position is looked up there.
void ChordFileCheck::OnEntry(const IniLineEvent& line)
{
    std::size_t position = 0;
    SectionRecord& section = SectionOf(line.section, position);
    // No entries are recorded yet only at the section's first one, so a section is noted once,
    // even if its header comes back further down.
    if (!section.known && section.entries.empty()) {
        // A section never read: its finding waits for all its entries.
        section.firstLine = line.lineNumber;
        section.firstPiece = line.piece;
        Defer(line.lineNumber);
        // No more sections are kept than the report may show; the others are just counted as left
        // out.
        if (m_unknownSections.size() < m_report.Limit())
            m_unknownSections.push_back(position);
        else
            m_report.LeftOut(FindingKind::UnknownSection, Severity::Error);
    }
    // Once a header has been seen, even a section with the empty name can no longer be described
    // as lying before all headers.
    if (m_seenHeader)
        section.allBeforeHeaders = false;

    // A new name goes to the end, so its index is the present count. A repeat adds no entry and
    // must look up the index its first line was given.
    std::size_t entry = section.entries.size();
    if (line.replacedValue) {
        entry = static_cast<std::size_t>(m_ini.FindEntry(static_cast<int>(position), std::string(line.name)));
        section.entries[entry].last = line.lineNumber;
        Defer(line.lineNumber);
        if (m_repeats.size() < m_report.Limit())
            m_repeats.push_back({line.lineNumber, line.piece, position, entry});
        else
            m_report.LeftOut(FindingKind::GivenAgain, Severity::Warning);
    } else {
        section.entries.push_back({line.lineNumber, line.lineNumber});
        CheckServing(line, section);
    }

    if (section.list != nullptr) {
        std::vector<const ChordItem*> items = ItemsWithKey(*section.list, line.name);
        if (!items.empty()) {
            Defer(line.lineNumber);
            m_entryLines.OnLine(line);
            // A repeat replaces the tab recorded before it, so only the value the document ends up
            // with is judged, at the line that gave it.
            m_chordTabs[{position, entry}] = {line.lineNumber, line.piece, section.list, std::move(items)};
        }
    }
}

// Whether the first line of a name serves anything: a repeat adds nothing new.
void ChordFileCheck::CheckServing(const IniLineEvent& line, const SectionRecord& section)
{
    // Entries of an unknown section return at once, since that section gets a single finding for
    // all of them.
    const bool isVersion = section.known && section.list == nullptr;
    if (section.list == nullptr && !isVersion)
        return;
    if (section.list != nullptr) {
        // It is not enough that some list has the key: the list read from this section must be
        // among them.
        const auto listsWithKey = m_listsByKey.find(line.name);
        if (listsWithKey != m_listsByKey.end() &&
            std::find(listsWithKey->second.begin(), listsWithKey->second.end(), section.list) !=
                listsWithKey->second.end())
            return;
    } else {
        const std::vector<std::string>& known = VersionEntries();
        if (std::find(known.begin(), known.end(), line.name) != known.end())
            return;
    }
    if (!m_report.Shows(FindingKind::ServesNothing)) {
        m_report.LeftOut(FindingKind::ServesNothing, Severity::Error);
        return;
    }

    const std::string where = Quoted(line.name) + " in " + Section(line.section);
    std::string message;
    if (section.list != nullptr) {
        const ChordList& list = *section.list;
        const auto listsWithKey = m_listsByKey.find(line.name);
        message = where + " serves no chord: ";
        // The order decides which hint is given. A near match within this list comes before an
        // exact match in another one, and only then is the key called unknown.
        if (const std::optional<NearMatch> near = FindNearMatch(line.name, KeysOf(list))) {
            message += near->how + " (the key is " + Quoted(near->known) + ")";
        } else if (listsWithKey != m_listsByKey.end()) {
            // Where several lists have the key, the first in catalogue order is named. The
            // constructor adds a list whenever it makes a key, so there is one.
            const ChordList* other = listsWithKey->second.front();
            message += "it is a key of list " + std::string(1, other->letter) + ", which is read from " +
                       Section(other->letterSection);
        } else {
            message += "no chord of list " + std::string(1, list.letter) + " has this key";
        }
    } else {
        message = where + " serves nothing: ";
        if (const std::optional<NearMatch> near = FindNearMatch(line.name, VersionEntries()))
            message += near->how + " (the entry is " + Quoted(near->known) + ")";
        else
            message += std::string("the program reads only \"") + kVersionEntry + "\" and \"" + kAuthorEntry +
                       "\" there";
    }
    m_report.AddLine(FindingKind::ServesNothing, Severity::Error, line.lineNumber, line.piece,
                     message + PartNote(line.piece));
}

// Call it once, after a successful load. A header that ends the file is closed first, since no
// later event will do it. Findings about lines must be added before EndLines, and those about the
// whole file come after it.
void ChordFileCheck::Finish(CIniDocument& ini)
{
    CloseHeader(true);
    ReportRepeats();
    ReportUnknownSections(ini);
    ReportChordTabs(ini);
    if (m_options.music)
        ReportMusic(ini);
    // A further kind of finding about lines is one more row of FindingKind
    // and one more call here (one that judges all the chord tabs at once), or
    // in OnEntry (one entry at a time), switched on through CheckOptions.
    m_report.EndLines();
    ReportMissing(ini);
    m_report.EndFile();
}

// A name given before in its section: the last value wins.
void ChordFileCheck::ReportRepeats()
{
    const std::vector<IniSection>& sections = m_ini.GetSections();
    const IniTextList& names = m_ini.GetSectionNames();
    for (const Repeat& repeat : m_repeats) {
        const EntryLines& lines = m_sections[repeat.section].entries[repeat.entry];
        m_report.AddLine(FindingKind::GivenAgain, Severity::Warning, repeat.line, repeat.piece,
                         Quoted(sections[repeat.section].m_names[repeat.entry]) + " in " +
                             Section(names[repeat.section]) + " is given again (first on line " +
                             std::to_string(lines.first) + "): the program uses the value on line " +
                             std::to_string(lines.last) + PartNote(repeat.piece));
    }
}

// One finding for each section the program never reads, at its first entry.
void ChordFileCheck::ReportUnknownSections(CIniDocument& ini)
{
    std::vector<std::string> known;
    for (const ChordList& list : m_catalogue.Lists())
        known.push_back(list.letterSection);
    known.push_back(kVersionSection);

    for (const std::size_t position : m_unknownSections) {
        const SectionRecord& record = m_sections[position];
        const std::string name(ini.GetSectionNames()[position]);
        // Each name once, in the order the store keeps them, the first few shown.
        const IniTextList& names = ini.GetSections()[position].m_names;
        // Four names a, b, c and d are shown as "a", "b", "c", ... after the count "4 entries".
        // The count is of names in the store, so a name given twice counts once.
        std::string shown;
        for (std::size_t i = 0; i < names.size() && i < 3; ++i)
            shown += (i == 0 ? "" : ", ") + Quoted(names[i]);
        if (names.size() > 3)
            shown += ", ...";
        const bool one = names.size() == 1;
        const std::string entries = CountOf(names.size(), "entry", "entries") + " (" + shown + ")";
        const std::string serve = one ? " serves nothing" : " serve nothing";
        std::string message;
        // Entries before the first header and entries after "[]" share one record under the empty
        // name. Only when all of them came before any header can the message say so; otherwise it
        // names both places.
        if (name.empty()) {
            message = record.allBeforeHeaders ? entries + " before the first section header" + serve
                                              : entries +
                                                    " in the section with the empty name (before the first "
                                                    "header, or after \"[]\")" +
                                                    serve;
        } else {
            message = "section " + Section(name) + " is not read by the program, so its " + entries + serve;
            if (const std::optional<NearMatch> near = FindNearMatch(name, known))
                message += ": " + near->how + " (the section is " + Section(near->known) + ")";
        }
        m_report.AddLine(FindingKind::UnknownSection, Severity::Error, record.firstLine, record.firstPiece,
                         message + PartNote(record.firstPiece));
    }
}

// The program shows any text, so a tab in another notation is only a warning.
void ChordFileCheck::ReportChordTabs(CIniDocument& ini)
{
    std::vector<const std::pair<const std::pair<std::size_t, std::size_t>, ChordTab>*> tabs;
    for (const auto& item : m_chordTabs)
        tabs.push_back(&item);
    // The records are keyed by section and entry position, which need not follow the lines: a
    // section can be resumed further down, and a repeated name moves its tab to a later line.
    std::sort(tabs.begin(), tabs.end(),
              [](const auto* a, const auto* b) { return a->second.line < b->second.line; });
    for (const auto* item : tabs) {
        const auto& [section, entry] = item->first;
        const ChordTab& tab = item->second;
        const std::string key(ini.GetSections()[section].m_names[entry]);
        const std::string value(ini.GetSections()[section].m_values[entry]);
        // An empty result means that the tab is in the notation.
        const std::string problem = TabNotationProblem(value);
        if (problem.empty())
            continue;
        m_report.AddLine(FindingKind::Notation, Severity::Warning, tab.line, tab.piece,
                         "tab " + Quoted(value) + " of " + Quoted(key) + " in " +
                             Section(tab.list->letterSection) + " is not in the tab notation: " + problem +
                             PartNote(tab.piece));
    }
}

// Whether each chord tab is its chord and a hand can play it. Tabs that are not
// in the notation have their warning above and are not judged again.
void ChordFileCheck::ReportMusic(CIniDocument& ini)
{
    // m_entryLines was fed the chord entries in OnEntry and ties these findings to their lines.
    std::vector<FingeringFinding> findings = CheckFingerings(ini, m_catalogue, &m_entryLines);
    // A stable sort, so several findings on one line keep the order in which they were made.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const FingeringFinding& a, const FingeringFinding& b) { return a.line < b.line; });
    for (const FingeringFinding& finding : findings) {
        if (finding.kind == FingeringFindingKind::Notation)
            continue;
        std::string message =
            "tab " + Quoted(finding.tab) + " of " + Quoted(finding.key) + " in " + Section(finding.section);
        if (!finding.notes.empty())
            message += " sounds " + finding.notes;
        m_report.AddLine(FindingKind::Music, Severity::Error, finding.line, 0,
                         message + ": " + finding.problem);
    }
}

// Nothing here belongs to a line, so these are findings about the file. A missing section is
// reported once instead of once for each of its chords.
void ChordFileCheck::ReportMissing(CIniDocument& ini)
{
    // Asked of the store itself, as the program asks it.
    for (const ChordList& list : m_catalogue.Lists()) {
        const int section = ini.FindSection(list.letterSection);
        if (section == -1) {
            m_report.AddFile(Severity::Error, "section " + Section(list.letterSection) +
                                                  " is missing: none of the " + std::to_string(list.Count()) +
                                                  " chords of list " + std::string(1, list.letter) +
                                                  " has a tab");
            continue;
        }
        // A key shared by several items is reported once for the list, and ItemsText then names
        // all the items it leaves without a tab. Only missing keys get into the set, because the
        // look-up is tested first.
        std::set<std::string> reported;
        for (const ChordItem& item : list.items) {
            if (ini.FindEntry(section, item.key) != -1 || !reported.insert(item.key).second)
                continue;
            m_report.AddFile(Severity::Error, Quoted(item.key) + " is missing from " +
                                                  Section(list.letterSection) + ": no tab for " +
                                                  ItemsText(list, ItemsWithKey(list, item.key)));
        }
    }
    const int version = ini.FindSection(kVersionSection);
    if (version == -1) {
        m_report.AddFile(Severity::Error, "section " + Section(kVersionSection) +
                                              " is missing: the version and author boxes stay empty");
        // Both entries are missing along with their section, so the one finding stands for them.
        return;
    }
    const struct {
        const char* entry;
        const char* box;
    } versionEntries[] = {{kVersionEntry, "version"}, {kAuthorEntry, "author"}};
    for (const auto& wanted : versionEntries) {
        if (ini.FindEntry(version, wanted.entry) == -1)
            m_report.AddFile(Severity::Error, Quoted(wanted.entry) + " is missing from " +
                                                  Section(kVersionSection) + ": the " + wanted.box +
                                                  " box stays empty");
    }
}

namespace {

// Why a file that the loader calls absent could not be found: most often it
// is not there, but a name too long or a folder that may not be entered is
// something else.
std::string AbsenceCause(const std::string& path)
{
    // Given an error code, status does not throw. A missing file can show as a file type or as an
    // error, so both are tested.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(path), error);
    if (!error && !std::filesystem::exists(status))
        return "there is no such file";
    if (!error || error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return "there is no such file";
    if (error == std::errc::filename_too_long)
        return "its name is too long";
    if (error == std::errc::permission_denied)
        return "a folder on its path may not be entered";
    // Causes not told apart above are given in the system's own message.
    return EscapeNameForReport(error.message());  // the system's words, in whatever it put in them
}

}  // namespace

// Returns 0 for a file without findings, 1 when there are errors or warnings, and 2 when it cannot
// be read. Findings and the summary go to `out`, the reason for a failed read to `err`. The check
// looks at `ini` while it is being loaded, so both must work on the same document.
int RunCheck(const std::string& path, const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string shownPath = EscapeNameForReport(path);
    CIniDocument ini;
    ini.SetFilePath(path);
    ReportWriter report(out, shownPath);
    ChordFileCheck check(ini, report, options);
    // Told first: it explains the findings about the lines that follow.
    if (const std::optional<std::string> problem = FormProblem(FormOfFile(path)))
        report.AddFile(Severity::Error, *problem, FindingKind::Form);
    if (!ini.LoadFile(check)) {
        // An empty error text is how the loader marks a file it calls absent, and only then is the
        // cause looked for on the path.
        err << shownPath << ": cannot read the file: "
            << (ini.GetLastError().empty() ? AbsenceCause(path) : "it is not a readable file") << "\n";
        return 2;
    }
    check.Finish(ini);

    // Asked only after Finish, which adds the findings that had to wait. A single warning is
    // enough for the summary and status 1.
    if (report.Empty()) {
        out << shownPath << ": complete and clean: " << check.ChordTabCount() << " chord tabs, version "
            << Quoted(ini.GetEntry(kVersionSection, kVersionEntry)) << ", author "
            << Quoted(ini.GetEntry(kVersionSection, kAuthorEntry)) << "\n";
        return 0;
    }
    out << shownPath << ": " << CountOf(report.Errors(), "error", "errors") << ", "
        << CountOf(report.Warnings(), "warning", "warnings") << "\n";
    return 1;
}
