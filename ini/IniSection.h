#pragma once

#include "ini/IniTextList.h"
#include "ini/NameIndex.h"

// One section of an INI document. Its own name is not held here: it stands at
// the same position in CIniDocument's list of section names. Names and values
// are spans of the document's text.
struct IniSection {
    explicit IniSection(IniText& text) : m_values(text), m_names(text) {}

    IniTextList m_values;  // value of entry i
    IniTextList m_names;   // name of entry i
    // Finds an entry position by name without scanning m_names; kept in step
    // with both lists by its FindOrAppend, which CIniDocument's one writer uses.
    NameIndex m_nameIndex;
};
