/*
 * Reads an ini-like file once into a map keyed by section and name; a file that cannot be opened
 * leaves the map empty.
 */
#include "DataFileEntries.h"

#include <fstream>

DataFileEntries::DataFileEntries(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            // Splits at the first '=' only, so "A=b=c" gives name "A" and value "b=c"; a repeated
            // name keeps its last value.
            m_values[{section, line.substr(0, equals)}] = line.substr(equals + 1);
        }
    }
}

std::string DataFileEntries::Value(const std::string& section, const std::string& name) const
{
    const auto found = m_values.find({section, name});
    return found == m_values.end() ? std::string() : found->second;
}
