#pragma once

#include "ini/IniTextList.h"
#include "ini/NameIndex.h"

// One section of an INI document. Its own name is not held here: it stands at
// the same position in CIniDocument's list of section names. Names and values
// are spans of the document's text.
struct IniSection {
    explicit IniSection(IniText& text) : m_values(text), m_names(text) {}

    // Makes room for `more` entries beyond those held, so that a load that
    // knows how many lines are coming grows no list or table one step at a time.
    void Reserve(std::size_t more)
    {
        const std::size_t count = m_names.size() + more;
        m_values.reserve(count);
        m_names.reserve(count);
        m_nameIndex.Reserve(m_names, count);
    }

    IniTextList m_values;  // value of entry i
    IniTextList m_names;   // name of entry i
    // Finds an entry position by name without scanning m_names; kept in step
    // with both lists by its FindOrAppend, which CIniDocument's one writer uses.
    NameIndex m_nameIndex;
};
