#pragma once

#include "ini/IniTextList.h"
#include "ini/NameIndex.h"

#include <utility>
#include <vector>

// One section of an INI document. Its own name is not held here: it stands at
// the same position in CIniDocument's list of section names. Names and values
// are spans of the document's text. Its spans and its name index are carved
// from the document's arena of tables, beside those of the other sections.
struct IniSection {
    IniSection(IniText& text, TableArena& tables)
        : m_nameIndex(&tables), m_spans(LargeTableAllocator<IniTextSpan>(&tables)),
          m_names(text, m_spans, 2, 0), m_values(text, m_spans, 2, 1)
    {}
    // A moved section's lists read its spans where they now are.
    IniSection(IniSection&& other) noexcept
        : m_nameIndex(std::move(other.m_nameIndex)), m_spans(std::move(other.m_spans)),
          m_names(other.m_names, m_spans), m_values(other.m_values, m_spans)
    {}

    // Makes room for `more` entries beyond those held, so that a load that
    // knows how many lines are coming grows no list or table one step at a time.
    void Reserve(std::size_t more)
    {
        const std::size_t count = m_names.size() + more;
        m_names.reserve(count);
        m_nameIndex.Reserve(m_names, count);
    }

    // What a lookup reads comes first, in one or two cache lines: the index,
    // then the spans, kept here and not behind a pointer of their own.
    //
    // Finds an entry position by name without scanning m_names; kept in step
    // with m_names by its FindOrAppend, which CIniDocument's one writer uses.
    NameIndex m_nameIndex;
    // Name and value of entry i at 2i and 2i + 1.
    IniTextSpans m_spans;
    IniTextList m_names;   // name of entry i; appending one appends an empty value
    IniTextList m_values;  // value of entry i
};
