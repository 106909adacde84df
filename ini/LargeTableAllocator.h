#pragma once

#include "ini/PlatformFile.h"
#include "ini/TableArena.h"

#include <cstddef>
#include <type_traits>
#include <utility>

// An allocator for the large arrays that lookups reach at random (a name
// index's slots, a section's spans): it takes their memory from
// PlatformAllocateTable, so that a large one is backed by huge pages and a
// lookup costs its cache misses without a page-table walk for each. With an
// arena, a small array is carved from the arena's blocks instead, beside the
// other small tables of its document.
template <class T>
struct LargeTableAllocator {
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    LargeTableAllocator() = default;
    explicit LargeTableAllocator(TableArena* arena) : m_arena(arena) {}
    template <class U>
    LargeTableAllocator(const LargeTableAllocator<U>& other) : m_arena(other.m_arena)
    {}
    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        return static_cast<T*>(m_arena != nullptr ? m_arena->Allocate(bytes) : PlatformAllocateTable(bytes));
    }
    void deallocate(T* table, std::size_t count)
    {
        if (m_arena != nullptr)
            m_arena->Free(table, count * sizeof(T));
        else
            PlatformFreeTable(table, count * sizeof(T));
    }
    friend bool operator==(const LargeTableAllocator& a, const LargeTableAllocator& b)
    {
        return a.m_arena == b.m_arena;
    }
    friend bool operator!=(const LargeTableAllocator& a, const LargeTableAllocator& b) { return !(a == b); }

    TableArena* m_arena = nullptr;
};

// A fixed number of elements, all zero bytes at the start, in memory from
// PlatformAllocateZeroedTable: a large one is not written until it is used, so
// a table made larger than its names turn out to need costs only the pages they
// reach. For elements whose all-zero value is a valid, empty one. With an
// arena, a small table is carved from it (and zeroed there).
template <class T>
class LargeZeroedTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    LargeZeroedTable() = default;
    explicit LargeZeroedTable(std::size_t count, TableArena* arena = nullptr)
        : m_elements(count == 0 ? nullptr : static_cast<T*>(AllocateZeroed(count * sizeof(T), arena))),
          m_count(count), m_arena(arena)
    {}
    LargeZeroedTable(LargeZeroedTable&& other) noexcept
        : m_elements(other.m_elements), m_count(other.m_count), m_arena(other.m_arena)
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
        if (m_elements == nullptr)
            return;
        if (m_arena != nullptr)
            m_arena->Free(m_elements, m_count * sizeof(T));
        else
            PlatformFreeTable(m_elements, m_count * sizeof(T));
    }

    void swap(LargeZeroedTable& other) noexcept
    {
        std::swap(m_elements, other.m_elements);
        std::swap(m_count, other.m_count);
        std::swap(m_arena, other.m_arena);
    }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    TableArena* Arena() const { return m_arena; }
    T& operator[](std::size_t i) { return m_elements[i]; }
    const T& operator[](std::size_t i) const { return m_elements[i]; }
    T* begin() { return m_elements; }
    T* end() { return m_elements + m_count; }
    const T* begin() const { return m_elements; }
    const T* end() const { return m_elements + m_count; }

private:
    static void* AllocateZeroed(std::size_t bytes, TableArena* arena)
    {
        return arena != nullptr ? arena->AllocateZeroed(bytes) : PlatformAllocateZeroedTable(bytes);
    }

    T* m_elements = nullptr;
    std::size_t m_count = 0;
    TableArena* m_arena = nullptr;
};
