#pragma once

#include <string>
#include <vector>

// The settings readers that the load benchmark measures.
enum class Reader {
    Fretlore,    // CIniDocument::LoadFile: stores and indexes everything
    InihParse,   // inih's C parser with a callback that stores nothing: the parsing floor
    InihReader,  // inih's INIReader, which stores into maps
    SimpleIni,   // SimpleIni, case-sensitive variant
    GKeyFile,    // GLib's GKeyFile
    QtSettings,  // Qt's QSettings in IniFormat, every key asked for to force the full parse
};

// The readers built into this program (peers whose library was missing are not).
const std::vector<Reader>& AvailableReaders();
const char* ReaderName(Reader reader);
bool ReaderFromName(const std::string& name, Reader& reader);

// Loads the file with that reader and throws the result away. False when the
// reader could not load it.
bool LoadWith(Reader reader, const std::string& path);

// Loads the file and asks the reader for two entries, so a benchmark never
// times a reader that read nothing: true when both come back as written.
bool CheckReader(Reader reader, const std::string& path, const std::string& firstSection,
                 const std::string& firstEntry, const std::string& firstValue, const std::string& lastSection,
                 const std::string& lastEntry, const std::string& lastValue);
