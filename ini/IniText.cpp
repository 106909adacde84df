/*
 * Keeps a document's text in one growing block and turns strings into offset and length spans of
 * it: SpanOf reuses bytes already inside, or has Reserve make room and appends a copy.
 */
#include "ini/IniText.h"

#include "ini/LoadCost.h"
#include "ini/PlatformFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

IniText::~IniText()
{
    if (m_bytes != nullptr)
        PlatformFreeTable(m_bytes, m_capacity);
}

bool IniText::Reserve(std::size_t bytes)
{
    if (bytes <= Spare())
        return true;
    // Past this check m_size + bytes is at most m_maxSize, so the cap on doubling below never cuts
    // into the room asked for.
    if (bytes > Room())
        return false;
    // Doubling keeps the appends of PutEntry cheap. The text is where lookups
    // compare names: a large one gets huge pages, as the name index does.
    const std::size_t wanted = std::min(m_maxSize, std::max(m_size + bytes, m_capacity * 2));
    auto* grown = static_cast<char*>(PlatformAllocateTable(wanted));
    FRETLORE_INI_COST(bytesExamined, m_size);
    if (m_bytes != nullptr) {
        std::memcpy(grown, m_bytes, m_size);
        PlatformFreeTable(m_bytes, m_capacity);
    }
    m_bytes = grown;
    m_capacity = wanted;
    return true;
}

IniTextSpan IniText::SpanOf(std::string_view text)
{
    if (text.empty())
        return {};
    const auto begin = reinterpret_cast<std::uintptr_t>(m_bytes);
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    // The offset is checked first so that the subtraction cannot wrap: with m_size 100, 10 bytes
    // at offset 90 are reused, 11 are copied.
    if (m_bytes != nullptr && at >= begin && at - begin <= m_size && text.size() <= m_size - (at - begin))
        return {static_cast<std::uint32_t>(at - begin), static_cast<std::uint32_t>(text.size())};
    if (!Reserve(text.size()))
        throw std::length_error("settings text larger than 4 GiB");
    // Taken before Commit, while m_size is still where the copy starts.
    const IniTextSpan span{static_cast<std::uint32_t>(m_size), static_cast<std::uint32_t>(text.size())};
    std::memcpy(End(), text.data(), text.size());
    Commit(text.size());
    return span;
}
