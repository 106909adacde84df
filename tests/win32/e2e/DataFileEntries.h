#pragma once

// The entries of a plain chord data file, read on their own, so the tests'
// expectations do not come from the program's own reader. Plain means what the
// bundled file and the fixtures are: "[Section]" lines and "name=value" lines,
// LF or CR LF line ends.

#include <filesystem>
#include <map>
#include <string>
#include <utility>

class DataFileEntries {
public:
    explicit DataFileEntries(const std::filesystem::path& file);
    // The value's bytes, or "" when the file has no such entry.
    std::string Value(const std::string& section, const std::string& name) const;
    std::size_t Count() const { return m_values.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};
