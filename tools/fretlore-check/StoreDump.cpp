#include "StoreDump.h"

#include "TextDecoding.h"

#include "ini/IniDocument.h"

nlohmann::ordered_json DumpStore(const CIniDocument& ini, bool loaded)
{
    nlohmann::ordered_json sections = nlohmann::ordered_json::array();
    const std::vector<IniSection>& records = ini.GetSections();
    const IniTextList& names = ini.GetSectionNames();
    for (std::size_t s = 0; s < records.size() && s < names.size(); ++s) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        const IniSection& section = records[s];
        for (std::size_t e = 0; e < section.m_names.size() && e < section.m_values.size(); ++e) {
            entries.push_back(
                {{"name", ToDisplayUtf8(section.m_names[e])}, {"value", ToDisplayUtf8(section.m_values[e])}});
        }
        sections.push_back({{"name", ToDisplayUtf8(names[s])}, {"entries", std::move(entries)}});
    }
    nlohmann::ordered_json dump;
    dump["loaded"] = loaded;
    dump["lastError"] = ToDisplayUtf8(ini.GetLastError());
    dump["sections"] = std::move(sections);
    return dump;
}

nlohmann::ordered_json DumpFile(const std::string& path)
{
    CIniDocument ini;
    ini.SetFilePath(path);
    const bool loaded = ini.LoadFile();
    return DumpStore(ini, loaded);
}
