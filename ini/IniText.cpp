#include "ini/IniText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

IniText::~IniText()
{
    std::free(m_bytes);
}

bool IniText::Reserve(std::size_t bytes)
{
    if (bytes <= Spare())
        return true;
    if (bytes > kMaxSize - m_size)
        return false;
    // Doubling keeps the appends of PutEntry cheap; realloc moves a large
    // block by remapping its pages, not by copying them.
    const std::size_t wanted = std::min(kMaxSize, std::max(m_size + bytes, m_capacity * 2));
    void* grown = std::realloc(m_bytes, wanted);
    if (grown == nullptr)
        throw std::bad_alloc();
    m_bytes = static_cast<char*>(grown);
    m_capacity = wanted;
    return true;
}

IniTextSpan IniText::SpanOf(std::string_view text)
{
    if (text.empty())
        return {};
    const auto begin = reinterpret_cast<std::uintptr_t>(m_bytes);
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    if (m_bytes != nullptr && at >= begin && at - begin <= m_size && text.size() <= m_size - (at - begin))
        return {static_cast<std::uint32_t>(at - begin), static_cast<std::uint32_t>(text.size())};
    if (!Reserve(text.size()))
        throw std::length_error("settings text larger than 4 GiB");
    const IniTextSpan span{static_cast<std::uint32_t>(m_size), static_cast<std::uint32_t>(text.size())};
    std::memcpy(End(), text.data(), text.size());
    Commit(text.size());
    return span;
}
