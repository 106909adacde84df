#include "ini/IniDocument.h"

namespace {

const char kSectionNotFound[] = "Unable to locate specified key.";
const char kEntryNotFound[] = "Unable to locate specified value.";

}  // namespace

void CIniDocument::SetFilePath(const std::string& path)
{
    m_strPath = path;
}

int CIniDocument::FindSection(std::string_view section) const
{
    return m_sectionIndex.Find(m_sectionNames, section);
}

int CIniDocument::FindEntry(int sectionPosition, std::string_view entry) const
{
    if (sectionPosition == -1)
        return -1;
    const IniSection& record = m_sections[static_cast<std::size_t>(sectionPosition)];
    return record.m_nameIndex.Find(record.m_names, entry);
}

std::string CIniDocument::GetEntry(std::string_view section, std::string_view entry)
{
    const std::uint32_t entryHash = NameIndex::HashOf(entry);
    int s = -1;
    if (m_sectionIndex.Scans()) {
        s = FindSection(section);
    } else {
        // In a large store the entry's slot is a cache miss. Its address is
        // known once the section is guessed from its hash, before the section
        // name is compared: fetching it from there puts the miss as early in
        // the lookup as it can be, so that the processor, which holds only so
        // many instructions in flight, can still reach it while the lookup
        // before this one waits on its own misses.
        const std::uint32_t sectionHash = NameIndex::HashOf(section);
        if (const int guess = m_sectionIndex.Guess(sectionHash); guess != -1)
            m_sections[static_cast<std::size_t>(guess)].m_nameIndex.PrefetchSlot(entryHash);
        s = m_sectionIndex.FindHashed(m_sectionNames, section, sectionHash);
    }
    if (s == -1) {
        m_strLastError = kSectionNotFound;
        return {};
    }
    // The value's span sits beside the name's; fetching it while the name's
    // text is compared costs nothing when it is the same cache line.
    const IniSection& record = m_sections[static_cast<std::size_t>(s)];
    const auto fetchValue = [&record](int position) {
        record.m_values.Prefetch(static_cast<std::size_t>(position));
    };
    const int e = record.m_nameIndex.FindHashed(record.m_names, entry, entryHash, fetchValue);
    if (e == -1) {
        m_strLastError = kEntryNotFound;
        return {};
    }
    return std::string(record.m_values[static_cast<std::size_t>(e)]);
}

bool CIniDocument::PutEntry(const std::string& section, const std::string& entry, const std::string& value,
                            bool create)
{
    // Room for all three texts first: the store's text has a size limit, and
    // a put that cannot be whole fails here with nothing changed.
    if (!m_text.Reserve(section.size() + entry.size() + value.size()))
        return false;
    const int s = SectionPosition(section, create);
    if (s == -1)
        return false;
    return PutEntryAt(s, entry, NameIndex::HashOf(entry), value, create);
}

int CIniDocument::SectionPosition(std::string_view section, bool create)
{
    if (!create)
        return m_sectionIndex.Find(m_sectionNames, section);
    const auto appendSection = [this] { m_sections.emplace_back(m_text); };
    return m_sectionIndex.FindOrAppend(m_sectionNames, section, NameIndex::HashOf(section), appendSection)
        .position;
}

bool CIniDocument::PutEntryAt(int sectionPosition, std::string_view entry, std::uint32_t entryHash,
                              std::string_view value, bool create, bool* replaced)
{
    IniSection& record = m_sections[static_cast<std::size_t>(sectionPosition)];
    int e = -1;
    bool existed = false;
    if (create) {
        const NameIndex::Placement placed = record.m_nameIndex.FindOrAppend(
            record.m_names, entry, entryHash, [] { /* the new name came with its value's place */ });
        e = placed.position;
        existed = !placed.appended;
    } else {
        e = record.m_nameIndex.Find(record.m_names, entry);
        existed = e != -1;
    }
    if (replaced != nullptr)
        *replaced = existed;
    if (e == -1)
        return false;
    record.m_values.Assign(static_cast<std::size_t>(e), value);
    return true;
}
