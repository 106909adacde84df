#pragma once

#include "ini/NameIndex.h"

#include <string>
#include <vector>

// One section of an INI document. Its own name is not held here: it stands at
// the same position in CIniDocument's list of section names.
struct IniSection {
    std::vector<std::string> m_values;  // value of entry i
    std::vector<std::string> m_names;   // name of entry i
    // Finds an entry position by name without scanning m_names; kept in step
    // with both lists by its FindOrAppend, which CIniDocument's one writer uses.
    NameIndex m_nameIndex;
};
