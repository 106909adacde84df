/*
 * Builds the expected contents of a settings file straight from its bytes, and compares a loaded
 * document against them. ReadReference turns the bytes into text, the text into lines and each
 * line into a header or an entry, then stores the entries with linear scans. CheckDocument walks
 * that result and the document side by side, position by position, so order counts as much as
 * content. It stops at the first difference and returns it as a message.
 */
#include "ReferenceStore.h"

#include "ini/IniDocument.h"

namespace {

constexpr std::size_t kMaxLineLength = 2047;

// Text mode: a UTF-8 byte-order mark at the very start is dropped, and a
// carriage return is dropped only where a line feed follows it.
std::string AsText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Of "\r\r\n" only the second carriage return goes; one at the very end of the bytes
        // stays. This happens before lines are cut, so 2047 characters followed by CR LF remain
        // one piece.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    return text;
}

// The lines as the parser sees them: split at line feeds (the last line needs
// none), an over-long line cut into pieces of at most 2047 characters, and
// each piece's text ended at its first NUL.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        line.clear();
        while (i < text.size() && text[i] != '\n')
            line += text[i++];
        const bool hadLineFeed = i < text.size();
        if (hadLineFeed)
            ++i;
        // The cutting loop below runs zero times for an empty line, so it is added here.
        if (line.empty()) {
            lines.emplace_back();
            continue;
        }
        // A line of 5000 characters gives pieces of 2047, 2047 and 906. A NUL shortens only its
        // own piece: the next still starts at a multiple of 2047.
        for (std::size_t start = 0; start < line.size(); start += kMaxLineLength) {
            std::string piece = line.substr(start, kMaxLineLength);
            std::size_t end = 0;
            while (end < piece.size() && piece[end] != '\0')
                ++end;
            lines.push_back(piece.substr(0, end));
        }
    }
    return lines;
}

// The pointer is good only until a section is added, since that may move the vector's elements.
ReferenceStore::Entries* FindSection(ReferenceStore& store, const std::string& name)
{
    for (auto& [sectionName, entries] : store.sections)
        if (sectionName == name)
            return &entries;
    return nullptr;
}

void Put(ReferenceStore& store, const std::string& section, const std::string& name, const std::string& value)
{
    ReferenceStore::Entries* entries = FindSection(store, section);
    if (entries == nullptr) {
        store.sections.emplace_back(section, ReferenceStore::Entries{});
        // Taken after the append, which may have reallocated the sections.
        entries = &store.sections.back().second;
    }
    // A repeated name keeps its first position and takes the last value: a=1, b=2, a=3 leaves a=3,
    // b=2.
    for (auto& [entryName, entryValue] : *entries) {
        if (entryName == name) {
            entryValue = value;
            return;
        }
    }
    entries->emplace_back(name, value);
}

}  // namespace

ReferenceStore ReadReference(std::string_view bytes)
{
    ReferenceStore store;
    std::string section;
    for (const std::string& line : LinesOf(AsText(bytes))) {
        if (line.empty())
            continue;
        // Tested before the "=" search, so "[a=b]" is a header. "[[a]]" names section "a", and
        // "[]" the section with the empty name.
        if (line.front() == '[' && line.back() == ']') {
            std::size_t first = 0;
            while (first < line.size() && line[first] == '[')
                ++first;
            std::size_t last = line.size();
            // Stopping at `first` keeps the length below from wrapping when nothing but brackets
            // is left.
            while (last > first && line[last - 1] == ']')
                --last;
            section = line.substr(first, last - first);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;  // neither header nor entry: skipped
        // Only an entry creates a section, so a header without entries leaves no trace, and
        // entries before the first header go under "". The first "=" splits: "a=b=c" stores "b=c"
        // under "a".
        Put(store, section, line.substr(0, equals), line.substr(equals + 1));
    }
    return store;
}

std::string CheckDocument(CIniDocument& ini, const ReferenceStore& expected)
{
    const auto& names = ini.GetSectionNames();
    const auto& sections = ini.GetSections();
    // The size checks come first because the loops index both sides with one counter.
    if (names.size() != sections.size())
        return "section names and records differ in count";
    if (names.size() != expected.sections.size())
        return "expected " + std::to_string(expected.sections.size()) + " sections, found " +
               std::to_string(names.size());
    // A copy, because GetLastError returns a reference that would follow later changes.
    const std::string lastError = ini.GetLastError();
    for (std::size_t s = 0; s < names.size(); ++s) {
        const auto& [expectedName, expectedEntries] = expected.sections[s];
        const std::string where = "section " + std::to_string(s);
        if (names[s] != expectedName)
            return where + " has the wrong name";
        // This also proves names unique: a lookup gives one position, so a duplicate would fail at
        // its other one.
        if (ini.FindSection(names[s]) != static_cast<int>(s))
            return where + " is not found at its position";
        const IniSection& section = sections[s];
        if (section.m_names.size() != section.m_values.size())
            return where + ": entry names and values differ in count";
        if (section.m_names.size() != expectedEntries.size())
            return where + ": expected " + std::to_string(expectedEntries.size()) + " entries, found " +
                   std::to_string(section.m_names.size());
        for (std::size_t e = 0; e < section.m_names.size(); ++e) {
            const std::string entryWhere = where + " entry " + std::to_string(e);
            if (section.m_names[e] != expectedEntries[e].first)
                return entryWhere + " has the wrong name";
            if (section.m_values[e] != expectedEntries[e].second)
                return entryWhere + " has the wrong value";
            if (ini.FindEntry(static_cast<int>(s), section.m_names[e]) != static_cast<int>(e))
                return entryWhere + " is not found at its position";
            if (ini.GetEntry(names[s], section.m_names[e]) != expectedEntries[e].second)
                return entryWhere + ": GetEntry gives another value";
        }
    }
    if (ini.GetLastError() != lastError)
        return "a successful GetEntry changed the last error";
    // A name no file can hold (lines end at line feeds) is never found.
    const std::string absent = "\n";
    // Operands run left to right, so GetEntry has set the message before it is read.
    if (ini.FindSection(absent) != -1 || !ini.GetEntry(absent, "").empty() ||
        ini.GetLastError() != "Unable to locate specified key.")
        return "a missing section is found";
    for (std::size_t s = 0; s < names.size(); ++s) {
        // The message must now change from the one for a missing section, which the check above
        // left behind.
        if (ini.FindEntry(static_cast<int>(s), absent) != -1 || !ini.GetEntry(names[s], absent).empty() ||
            ini.GetLastError() != "Unable to locate specified value.")
            return "section " + std::to_string(s) + ": a missing entry is found";
    }
    return {};
}
