#pragma once

#include "ini/IniTextList.h"
#include "ini/NameIndex.h"

#include <memory>
#include <vector>

// One section of an INI document. Its own name is not held here: it stands at
// the same position in CIniDocument's list of section names. Names and values
// are spans of the document's text.
struct IniSection {
    explicit IniSection(IniText& text)
        : m_spans(std::make_unique<IniTextSpans>()), m_values(text, *m_spans, 2, 1),
          m_names(text, *m_spans, 2, 0)
    {}

    // Makes room for `more` entries beyond those held, so that a load that
    // knows how many lines are coming grows no list or table one step at a time.
    void Reserve(std::size_t more)
    {
        const std::size_t count = m_names.size() + more;
        m_names.reserve(count);
        m_nameIndex.Reserve(m_names, count);
    }

    // Name and value of entry i at 2i and 2i + 1. On the heap, so that the
    // lists below still find it when the section moves.
    std::unique_ptr<IniTextSpans> m_spans;
    IniTextList m_values;  // value of entry i
    IniTextList m_names;   // name of entry i; appending one appends an empty value
    // Finds an entry position by name without scanning m_names; kept in step
    // with m_names by its FindOrAppend, which CIniDocument's one writer uses.
    NameIndex m_nameIndex;
};
