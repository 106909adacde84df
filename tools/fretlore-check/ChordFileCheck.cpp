#include "ChordFileCheck.h"

#include "TabNotation.h"
#include "TextDecoding.h"

#include "chords/ChordLookup.h"
#include "ini/IniDocument.h"
#include "ini/IniInputFile.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

std::string Section(std::string_view name)
{
    return "[" + EscapeForReport(name, 40) + "]";
}

std::string Quoted(std::string_view text)
{
    return QuoteForReport(text, 40);
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

struct NearMatch {
    std::string known;
    std::string how;
};

// How `name` nearly matches one of `known` although it is none of them: by
// other case, by spaces or tabs around it, or both.
std::optional<NearMatch> FindNearMatch(std::string_view name, const std::vector<std::string>& known)
{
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

const ChordList* ListForSection(const ChordCatalogue& catalogue, std::string_view section)
{
    for (const ChordList& list : catalogue.Lists()) {
        if (list.letterSection == section)
            return &list;
    }
    return nullptr;
}

const std::vector<std::string>& VersionEntries()
{
    static const std::vector<std::string> entries = {kVersionEntry, kAuthorEntry};
    return entries;
}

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
        const std::string separator = i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ");
        numbers += separator + std::to_string(items[i] - list.items.data() + 1);
        labels += separator + Quoted(items[i]->label);
    }
    return (items.size() == 1 ? "item " : "items ") + numbers + " of list " + list.letter + ", " + labels;
}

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

ChordFileCheck::ChordFileCheck(const CheckOptions& options, const ChordCatalogue& catalogue)
    : m_options(options), m_catalogue(catalogue)
{}

void ChordFileCheck::OnLine(const IniLineEvent& line)
{
    m_entryLines.OnLine(line);
    if (line.continues || line.piece > 0)
        m_longLines[line.lineNumber] = line.piece + 1;
    if (line.hadNul)
        m_linesWithNul.insert(line.lineNumber);

    switch (line.kind) {
    case IniLineKind::Empty:
        break;
    case IniLineKind::Header:
        if (!m_headers.empty())
            m_headers.back().lastInFile = false;
        m_headers.push_back({line.lineNumber, line.piece, std::string(line.section)});
        m_seenHeader = true;
        break;
    case IniLineKind::Entry:
        if (!m_headers.empty())
            m_headers.back().hasEntries = true;
        m_entriesByName[{std::string(line.section), std::string(line.name)}].push_back(m_entries.size());
        m_entries.push_back({line.lineNumber, line.piece, std::string(line.section), std::string(line.name),
                             std::string(line.value), !m_seenHeader});
        break;
    case IniLineKind::Skipped:
        m_skipped.push_back({line.lineNumber, line.piece, std::string(line.text)});
        break;
    }
}

bool ChordFileCheck::IsLastOfItsName(std::size_t index) const
{
    const EntryLine& entry = m_entries[index];
    return m_entriesByName.at({entry.section, entry.name}).back() == index;
}

std::vector<Finding> ChordFileCheck::Findings(CIniDocument& ini) const
{
    std::vector<Finding> findings;
    CheckLines(findings);
    CheckEntries(findings);
    CheckUnknownSections(findings);
    CheckChordTabs(findings);
    if (m_options.music)
        CheckMusic(ini, findings);
    // A further kind of finding is one more call here (one that judges all the
    // chord tabs of the document at once), or in CheckChordTab (one tab at a
    // time); switch it on through CheckOptions. Give such findings their line
    // so the sort below puts them in place.

    // Findings about lines in line order, the parts of a long line in order,
    // and those about one part in the order of the checks above.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return std::pair(a.line, a.piece) < std::pair(b.line, b.piece);
    });
    CheckMissing(ini, findings);
    return findings;
}

void ChordFileCheck::CheckLines(std::vector<Finding>& findings) const
{
    const std::string limit = std::to_string(IniInputFile::kMaxLineLength);
    for (const auto& [line, parts] : m_longLines) {
        findings.push_back({line, Severity::Error,
                            "line is longer than " + limit + " characters: the program reads at most " +
                                limit + " characters a line and takes this one as " + std::to_string(parts) +
                                " lines"});
    }
    for (const std::size_t line : m_linesWithNul) {
        findings.push_back({line, Severity::Error,
                            "line holds a NUL byte: the program ignores the rest of the line after it"});
    }
    for (const SkippedLine& skipped : m_skipped) {
        const std::string_view trimmed = Trimmed(skipped.text);
        if (trimmed.empty()) {
            findings.push_back({skipped.line, Severity::Warning,
                                "line holds only spaces or tabs: it is neither a header nor an entry, "
                                "and the program skips it" +
                                    PartNote(skipped.piece),
                                skipped.piece});
        } else if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            findings.push_back({skipped.line, Severity::Error,
                                Quoted(skipped.text) +
                                    " is no header: a header begins with \"[\" and ends "
                                    "with \"]\", with nothing around them; the program skips the line" +
                                    PartNote(skipped.piece),
                                skipped.piece});
        } else {
            findings.push_back({skipped.line, Severity::Error,
                                Quoted(skipped.text) +
                                    " is neither a [section] header nor a name=value "
                                    "entry; the program skips the line" +
                                    PartNote(skipped.piece),
                                skipped.piece});
        }
    }
    for (const HeaderLine& header : m_headers) {
        if (header.hasEntries)
            continue;
        findings.push_back({header.line, Severity::Warning,
                            "header " + Section(header.name) + " has no entries before " +
                                (header.lastInFile ? "the end of the file" : "the next header") +
                                ", so the program keeps nothing of it" + PartNote(header.piece),
                            header.piece});
    }
}

void ChordFileCheck::CheckEntries(std::vector<Finding>& findings) const
{
    // Every chord key, with the lists that use it.
    std::map<std::string, std::vector<const ChordList*>> listsByKey;
    for (const ChordList& list : m_catalogue.Lists()) {
        for (const ChordItem& item : list.items) {
            std::vector<const ChordList*>& lists = listsByKey[item.key];
            if (std::find(lists.begin(), lists.end(), &list) == lists.end())
                lists.push_back(&list);
        }
    }

    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const EntryLine& entry = m_entries[index];
        const std::string where = Quoted(entry.name) + " in " + Section(entry.section);

        // A name given before in its section: the last value wins.
        const std::vector<std::size_t>& sameName = m_entriesByName.at({entry.section, entry.name});
        if (sameName.front() != index) {
            findings.push_back({entry.line, Severity::Warning,
                                where + " is given again (first on line " +
                                    std::to_string(m_entries[sameName.front()].line) +
                                    "): the program uses the value on line " +
                                    std::to_string(m_entries[sameName.back()].line) + PartNote(entry.piece),
                                entry.piece});
        }

        // Only the first line of a name is looked at for serving: a repeat adds nothing new.
        if (sameName.front() != index)
            continue;
        if (const ChordList* list = ListForSection(m_catalogue, entry.section)) {
            const auto listsWithKey = listsByKey.find(entry.name);
            const std::vector<const ChordList*> none;
            const std::vector<const ChordList*>& lists =
                listsWithKey == listsByKey.end() ? none : listsWithKey->second;
            if (std::find(lists.begin(), lists.end(), list) != lists.end())
                continue;
            std::string message = where + " serves no chord: ";
            if (const std::optional<NearMatch> near = FindNearMatch(entry.name, KeysOf(*list))) {
                message += near->how + " (the key is " + Quoted(near->known) + ")";
            } else if (const ChordList* other = lists.empty() ? nullptr : lists.front()) {
                message += "it is a key of list " + std::string(1, other->letter) + ", which is read from " +
                           Section(other->letterSection);
            } else {
                message += "no chord of list " + std::string(1, list->letter) + " has this key";
            }
            findings.push_back({entry.line, Severity::Error, message + PartNote(entry.piece), entry.piece});
        } else if (entry.section == kVersionSection) {
            const std::vector<std::string>& known = VersionEntries();
            if (std::find(known.begin(), known.end(), entry.name) != known.end())
                continue;
            std::string message = where + " serves nothing: ";
            if (const std::optional<NearMatch> near = FindNearMatch(entry.name, known))
                message += near->how + " (the entry is " + Quoted(near->known) + ")";
            else
                message += std::string("the program reads only \"") + kVersionEntry + "\" and \"" +
                           kAuthorEntry + "\" there";
            findings.push_back({entry.line, Severity::Error, message + PartNote(entry.piece), entry.piece});
        }
    }
}

void ChordFileCheck::CheckUnknownSections(std::vector<Finding>& findings) const
{
    std::vector<std::string> known;
    for (const ChordList& list : m_catalogue.Lists())
        known.push_back(list.letterSection);
    known.push_back(kVersionSection);

    // One finding for each section the program never reads, at its first entry.
    std::map<std::string, std::vector<const EntryLine*>> unknown;
    std::vector<std::string> order;
    for (const EntryLine& entry : m_entries) {
        if (std::find(known.begin(), known.end(), entry.section) != known.end())
            continue;
        std::vector<const EntryLine*>& lines = unknown[entry.section];
        if (lines.empty())
            order.push_back(entry.section);
        lines.push_back(&entry);
    }
    for (const std::string& name : order) {
        const std::vector<const EntryLine*>& lines = unknown[name];
        // Each name once, the first few shown.
        std::vector<std::string> names;
        std::set<std::string> seen;
        for (const EntryLine* entry : lines) {
            if (seen.insert(entry->name).second)
                names.push_back(entry->name);
        }
        std::string shown;
        for (std::size_t i = 0; i < names.size() && i < 3; ++i)
            shown += (i == 0 ? "" : ", ") + Quoted(names[i]);
        if (names.size() > 3)
            shown += ", ...";
        const bool one = names.size() == 1;
        const std::string entries = CountOf(names.size(), "entry", "entries") + " (" + shown + ")";
        const std::string serve = one ? " serves nothing" : " serve nothing";
        std::string message;
        if (name.empty()) {
            const bool allBeforeHeaders = std::all_of(
                lines.begin(), lines.end(), [](const EntryLine* entry) { return entry->beforeAnyHeader; });
            message = allBeforeHeaders ? entries + " before the first section header" + serve
                                       : entries +
                                             " in the section with the empty name (before the first "
                                             "header, or after \"[]\")" +
                                             serve;
        } else {
            message = "section " + Section(name) + " is not read by the program, so its " + entries + serve;
            if (const std::optional<NearMatch> near = FindNearMatch(name, known))
                message += ": " + near->how + " (the section is " + Section(near->known) + ")";
        }
        findings.push_back({lines.front()->line, Severity::Error, message + PartNote(lines.front()->piece),
                            lines.front()->piece});
    }
}

std::vector<ChordTab> ChordFileCheck::ChordTabs() const
{
    std::vector<ChordTab> tabs;
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const EntryLine& entry = m_entries[index];
        const ChordList* list = ListForSection(m_catalogue, entry.section);
        if (list == nullptr || !IsLastOfItsName(index))
            continue;
        std::vector<const ChordItem*> items = ItemsWithKey(*list, entry.name);
        if (!items.empty())
            tabs.push_back({entry.line, entry.piece, list, std::move(items), entry.name, entry.value});
    }
    return tabs;
}

void ChordFileCheck::CheckChordTabs(std::vector<Finding>& findings) const
{
    for (const ChordTab& tab : ChordTabs())
        CheckChordTab(tab, findings);
}

void ChordFileCheck::CheckChordTab(const ChordTab& tab, std::vector<Finding>& findings) const
{
    // The program shows any text, so a tab in another notation is only a warning.
    const std::string problem = TabNotationProblem(tab.tab);
    if (!problem.empty()) {
        findings.push_back({tab.line, Severity::Warning,
                            "tab " + Quoted(tab.tab) + " of " + Quoted(tab.key) + " in " +
                                Section(tab.list->letterSection) + " is not in the tab notation: " + problem +
                                PartNote(tab.piece),
                            tab.piece});
    }
}

// Whether each chord tab is its chord and a hand can play it. Tabs that are not
// in the notation have their warning above and are not judged again.
void ChordFileCheck::CheckMusic(CIniDocument& ini, std::vector<Finding>& findings) const
{
    for (const FingeringFinding& finding : CheckFingerings(ini, m_catalogue, &m_entryLines)) {
        if (finding.kind == FingeringFindingKind::Notation)
            continue;
        std::string message =
            "tab " + Quoted(finding.tab) + " of " + Quoted(finding.key) + " in " + Section(finding.section);
        if (!finding.notes.empty())
            message += " sounds " + finding.notes;
        findings.push_back({finding.line, Severity::Error, message + ": " + finding.problem});
    }
}

void ChordFileCheck::CheckMissing(CIniDocument& ini, std::vector<Finding>& findings) const
{
    // Asked of the store itself, as the program asks it.
    for (const ChordList& list : m_catalogue.Lists()) {
        const int section = ini.FindSection(list.letterSection);
        if (section == -1) {
            findings.push_back({0, Severity::Error,
                                "section " + Section(list.letterSection) + " is missing: none of the " +
                                    std::to_string(list.Count()) + " chords of list " +
                                    std::string(1, list.letter) + " has a tab"});
            continue;
        }
        std::set<std::string> reported;
        for (const ChordItem& item : list.items) {
            if (ini.FindEntry(section, item.key) != -1 || !reported.insert(item.key).second)
                continue;
            findings.push_back({0, Severity::Error,
                                Quoted(item.key) + " is missing from " + Section(list.letterSection) +
                                    ": no tab for " + ItemsText(list, ItemsWithKey(list, item.key))});
        }
    }
    const int version = ini.FindSection(kVersionSection);
    if (version == -1) {
        findings.push_back(
            {0, Severity::Error,
             "section " + Section(kVersionSection) + " is missing: the version and author boxes stay empty"});
        return;
    }
    const struct {
        const char* entry;
        const char* box;
    } versionEntries[] = {{kVersionEntry, "version"}, {kAuthorEntry, "author"}};
    for (const auto& wanted : versionEntries) {
        if (ini.FindEntry(version, wanted.entry) == -1)
            findings.push_back({0, Severity::Error,
                                Quoted(wanted.entry) + " is missing from " + Section(kVersionSection) +
                                    ": the " + wanted.box + " box stays empty"});
    }
}

int RunCheck(const std::string& path, const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    CIniDocument ini;
    ini.SetFilePath(path);
    ChordFileCheck check(options);
    if (!ini.LoadFile(check)) {
        err << path << ": cannot read the file: "
            << (ini.GetLastError().empty() ? "there is no such file" : "it is not a readable file") << "\n";
        return 2;
    }

    const std::vector<Finding> findings = check.Findings(ini);
    std::size_t errors = 0;
    std::size_t warnings = 0;
    for (const Finding& finding : findings) {
        out << path << ":";
        if (finding.line != 0)
            out << finding.line << ":";
        out << (finding.severity == Severity::Error ? " error: " : " warning: ") << finding.message << "\n";
        ++(finding.severity == Severity::Error ? errors : warnings);
    }

    if (findings.empty()) {
        out << path << ": complete and clean: " << check.ChordTabs().size() << " chord tabs, version "
            << Quoted(ini.GetEntry(kVersionSection, kVersionEntry)) << ", author "
            << Quoted(ini.GetEntry(kVersionSection, kAuthorEntry)) << "\n";
        return 0;
    }
    out << path << ": " << CountOf(errors, "error", "errors") << ", "
        << CountOf(warnings, "warning", "warnings") << "\n";
    return 1;
}
