#pragma once

#include "ini/IniText.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// A list of names or values of one document, in insertion order: each element
// is a span of the document's text, read as a std::string_view.
class IniTextList {
public:
    explicit IniTextList(IniText& text) : m_text(&text) {}

    std::size_t size() const { return m_spans.size(); }
    bool empty() const { return m_spans.empty(); }
    std::string_view operator[](std::size_t position) const { return m_text->View(m_spans[position]); }

    // A hint that element `position` will soon be read: starts fetching its span.
    void Prefetch(std::size_t position) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(m_spans.data() + position);
#else
        static_cast<void>(position);
#endif
    }
    // Makes room for `count` elements in all; at least doubles when it grows,
    // so that many small reservations still cost a few moves in all.
    void reserve(std::size_t count)
    {
        if (count > m_spans.capacity())
            m_spans.reserve(m_spans.empty() ? count : std::max(count, m_spans.capacity() * 2));
    }
    // Appends `text` (by its span when it is part of the document's text).
    void emplace_back(std::string_view text = {})
    {
        m_spans.push_back(m_text->SpanOf(text));
    }
    // Element `position` becomes `text`.
    void Assign(std::size_t position, std::string_view text)
    {
        m_spans[position] = m_text->SpanOf(text);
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
        return {this, m_spans.size()};
    }

private:
    IniText* m_text;
    std::vector<IniTextSpan> m_spans;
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
