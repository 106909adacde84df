#pragma once

#include "ini/IniSection.h"
#include "ini/IniText.h"
#include "ini/IniTextList.h"
#include "ini/NameIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IniInputFile;
class IniLineObserver;

// The contents of one INI-style text file, held in memory: sections of named
// entries in the order they first appeared, looked up by exact byte-for-byte
// name. Values enter only through LoadFile; nothing is written back to disk.
class CIniDocument {
public:
    CIniDocument() = default;
    CIniDocument(const CIniDocument&) = delete;
    CIniDocument& operator=(const CIniDocument&) = delete;
    virtual ~CIniDocument() = default;

    // Sets the path that LoadFile reads.
    void SetFilePath(const std::string& path);

    // Reads the file at the path into the store, adding to what it holds.
    // False when the file does not exist (last error unchanged); when it cannot
    // be opened as a regular file, or is larger than the store can still hold
    // (4 GiB of text in all), and so is not read at all; or when a read of it
    // fails, or it grows past that limit while it is read (what was read
    // before stays stored). Each of these sets "Unable to open ini file.".
    // True otherwise. Its time and memory grow in proportion to the file,
    // whatever the file holds.
    bool LoadFile();
    // The same, telling `observer` what every line was.
    bool LoadFile(IniLineObserver& observer);

    // The value of `entry` in `section`, or "" with the last error set to
    // "Unable to locate specified key." (no such section) or
    // "Unable to locate specified value." (no such entry).
    std::string GetEntry(std::string_view section, std::string_view entry);

    // Stores `value` under `entry` in `section`, creating either when `create`
    // is true. False, with nothing changed, when one is missing and `create`
    // is false. Never touches the last error.
    bool PutEntry(const std::string& section, const std::string& entry, const std::string& value,
                  bool create);

    // Position of the section named `section`, or -1.
    int FindSection(std::string_view section) const;
    // Position of `entry` within the section at `sectionPosition` (-1 or a
    // position FindSection gave), or -1.
    int FindEntry(int sectionPosition, std::string_view entry) const;

    // Reads one line of at most 2047 characters from `file` into `line`.
    // Test the file's state afterwards: a failed read means the end of the file.
    static IniInputFile& ReadLine(IniInputFile& file, std::string& line);

    // The message of the most recent failure; a success never clears it.
    const std::string& GetLastError() const { return m_strLastError; }
    // The store, read-only, for tools that show all of it. Its names and values
    // are views of the document's text, valid while the document lives.
    const std::vector<IniSection>& GetSections() const { return m_sections; }
    const IniTextList& GetSectionNames() const { return m_sectionNames; }
    const std::string& GetFilePath() const { return m_strPath; }

private:
    bool Load(IniLineObserver* observer);
    // The position of the section named `section`, appended first when it is
    // missing and `create` is true; -1 otherwise.
    int SectionPosition(std::string_view section, bool create);
    // PutEntry within the section at `sectionPosition`; `entryHash` is
    // NameIndex::HashOf(entry). Returns false when the entry is missing and
    // `create` is false; `replaced` tells whether it existed.
    bool PutEntryAt(int sectionPosition, std::string_view entry, std::uint32_t entryHash,
                    std::string_view value, bool create, bool* replaced = nullptr);

    // Every name and value below is a span of this text, so it comes first.
    IniText m_text;
    std::string m_strPath;
    std::vector<IniSection> m_sections;
    IniTextSpans m_sectionNameSpans;
    IniTextList m_sectionNames{m_text, m_sectionNameSpans};
    std::string m_strLastError;
    NameIndex m_sectionIndex;  // finds a section position without scanning m_sectionNames
};
