#pragma once

#include "ini/PlatformFile.h"

#include <cstddef>
#include <type_traits>
#include <utility>

// An allocator for the large arrays that lookups reach at random (a name
// index's slots, a section's spans): it takes their memory from
// PlatformAllocateTable, so that a large one is backed by huge pages and a
// lookup costs its cache misses without a page-table walk for each.
template <class T>
struct LargeTableAllocator {
    using value_type = T;
    LargeTableAllocator() = default;
    template <class U>
    LargeTableAllocator(const LargeTableAllocator<U>&)
    {}
    T* allocate(std::size_t count) { return static_cast<T*>(PlatformAllocateTable(count * sizeof(T))); }
    void deallocate(T* table, std::size_t count) { PlatformFreeTable(table, count * sizeof(T)); }
    friend bool operator==(const LargeTableAllocator&, const LargeTableAllocator&) { return true; }
    friend bool operator!=(const LargeTableAllocator&, const LargeTableAllocator&) { return false; }
};

// A fixed number of elements, all zero bytes at the start, in memory from
// PlatformAllocateZeroedTable: a large one is not written until it is used, so
// a table made larger than its names turn out to need costs only the pages they
// reach. For elements whose all-zero value is a valid, empty one.
template <class T>
class LargeZeroedTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    LargeZeroedTable() = default;
    explicit LargeZeroedTable(std::size_t count)
        : m_elements(count == 0 ? nullptr : static_cast<T*>(PlatformAllocateZeroedTable(count * sizeof(T)))),
          m_count(count)
    {}
    LargeZeroedTable(LargeZeroedTable&& other) noexcept : m_elements(other.m_elements), m_count(other.m_count)
    {
        other.m_elements = nullptr;
        other.m_count = 0;
    }
    LargeZeroedTable& operator=(LargeZeroedTable&& other) noexcept
    {
        swap(other);
        return *this;
    }
    LargeZeroedTable(const LargeZeroedTable&) = delete;
    LargeZeroedTable& operator=(const LargeZeroedTable&) = delete;
    ~LargeZeroedTable()
    {
        if (m_elements != nullptr)
            PlatformFreeTable(m_elements, m_count * sizeof(T));
    }

    void swap(LargeZeroedTable& other) noexcept
    {
        std::swap(m_elements, other.m_elements);
        std::swap(m_count, other.m_count);
    }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    T& operator[](std::size_t i) { return m_elements[i]; }
    const T& operator[](std::size_t i) const { return m_elements[i]; }
    T* begin() { return m_elements; }
    T* end() { return m_elements + m_count; }
    const T* begin() const { return m_elements; }
    const T* end() const { return m_elements + m_count; }

private:
    T* m_elements = nullptr;
    std::size_t m_count = 0;
};
