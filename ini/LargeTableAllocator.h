#pragma once

#include "ini/PlatformFile.h"

#include <cstddef>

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
