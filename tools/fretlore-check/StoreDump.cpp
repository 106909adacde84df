#include "StoreDump.h"

#include "common/TerminalText.h"

#include "ini/IniDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>

namespace {

// A JSON string literal of the bytes, escaped by the JSON library itself,
// which leaves DEL, the C1 and the bidirectional controls raw: they are
// written as \u escapes too, the same string to a JSON reader.
std::string JsonString(std::string_view bytes)
{
    const std::string literal = nlohmann::json(ToDisplayUtf8(bytes)).dump();
    if (literal.find_first_of("\x7F\xC2\xD8\xE2") == std::string::npos)
        return literal;  // no byte any of them begins with
    std::string safe;
    safe.reserve(literal.size());
    for (const char32_t c : DecodeForDisplay(literal)) {
        if (IsTerminalControl(c)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            safe += escaped;
        } else {
            AppendUtf8(safe, c);
        }
    }
    return safe;
}

}  // namespace

void WriteStoreDump(const CIniDocument& ini, bool loaded, std::ostream& out)
{
    out << "{\n  \"loaded\": " << (loaded ? "true" : "false")
        << ",\n  \"lastError\": " << JsonString(ini.GetLastError()) << ",\n  \"sections\": [";
    const std::vector<IniSection>& records = ini.GetSections();
    const IniTextList& names = ini.GetSectionNames();
    const std::size_t sections = std::min(records.size(), names.size());
    for (std::size_t s = 0; s < sections; ++s) {
        out << (s == 0 ? "\n" : ",\n") << "    {\n      \"name\": " << JsonString(names[s])
            << ",\n      \"entries\": [";
        const IniSection& section = records[s];
        const std::size_t entries = std::min(section.m_names.size(), section.m_values.size());
        for (std::size_t e = 0; e < entries; ++e) {
            out << (e == 0 ? "\n" : ",\n")
                << "        {\n          \"name\": " << JsonString(section.m_names[e])
                << ",\n          \"value\": " << JsonString(section.m_values[e]) << "\n        }";
        }
        out << (entries == 0 ? "]" : "\n      ]") << "\n    }";
    }
    out << (sections == 0 ? "]" : "\n  ]") << "\n}";
}

bool DumpFile(const std::string& path, std::ostream& out)
{
    CIniDocument ini;
    ini.SetFilePath(path);
    const bool loaded = ini.LoadFile();
    WriteStoreDump(ini, loaded, out);
    return loaded;
}
