#pragma once

#include "ini/IniText.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// A list of names or values of one document, in insertion order: each element
// is a span of the document's text, read as a std::string_view. The spans live
// in a vector that the list's owner keeps; a section keeps its names and values
// in one vector, name and value of an entry side by side, so that a lookup
// that found the name finds the value's span in the same cache line.
class IniTextList {
public:
    // Elements are the spans at `field`, `field + stride`, ... of `spans`,
    // which must outlive the list.
    IniTextList(IniText& text, IniTextSpans& spans, std::size_t stride = 1, std::size_t field = 0)
        : m_text(&text), m_spans(&spans), m_stride(stride), m_field(field)
    {}

    std::size_t size() const { return m_spans->size() / m_stride; }
    bool empty() const { return m_spans->empty(); }
    std::string_view operator[](std::size_t position) const { return m_text->View(SpanAt(position)); }

    // A hint that element `position` will soon be read: starts fetching its span.
    void Prefetch(std::size_t position) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&SpanAt(position));
#else
        static_cast<void>(position);
#endif
    }
    // Makes room for `count` elements in all; at least doubles when it grows,
    // so that many small reservations still cost a few moves in all.
    void reserve(std::size_t count)
    {
        const std::size_t spans = count * m_stride;
        if (spans > m_spans->capacity())
            m_spans->reserve(m_spans->empty() ? spans : std::max(spans, m_spans->capacity() * 2));
    }
    // Appends an element that is `text` (by its span when it is part of the
    // document's text); the lists that share the spans gain an empty one.
    void emplace_back(std::string_view text = {})
    {
        const IniTextSpan span = m_text->SpanOf(text);
        for (std::size_t field = 0; field < m_stride; ++field)
            m_spans->push_back(field == m_field ? span : IniTextSpan{});
    }
    // Element `position` becomes `text`.
    void Assign(std::size_t position, std::string_view text)
    {
        SpanAt(position) = m_text->SpanOf(text);
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const IniTextList* list, std::size_t position) : m_list(list), m_position(position) {}
        std::string_view operator*() const { return (*m_list)[m_position]; }
        const_iterator& operator++()
        {
            ++m_position;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_position;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a.m_position == b.m_position;
        }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return !(a == b); }

    private:
        const IniTextList* m_list = nullptr;
        std::size_t m_position = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;

    const_iterator begin() const
    {
        return {this, 0};
    }
    const_iterator end() const
    {
        return {this, size()};
    }

private:
    IniTextSpan& SpanAt(std::size_t position) const
    {
        return (*m_spans)[position * m_stride + m_field];
    }

    IniText* m_text;
    IniTextSpans* m_spans;
    std::size_t m_stride;
    std::size_t m_field;
};

// The same texts in the same order.
inline bool operator==(const IniTextList& list, const std::vector<std::string>& texts)
{
    if (list.size() != texts.size())
        return false;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (list[i] != texts[i])
            return false;
    return true;
}

inline bool operator!=(const IniTextList& list, const std::vector<std::string>& texts)
{
    return !(list == texts);
}
