#pragma once

#include <cstddef>
#include <vector>

// Memory for the many small tables of one large document: each section's
// entry spans and name index. They are carved one after another from a few
// large blocks on huge pages, so that a lookup's reads land on a few huge
// pages instead of on thousands of ordinary ones, each of which would cost a
// page-table walk besides the cache miss. A table of its own size (a large
// section's) still gets a mapping of its own, and in a document that expects
// few tables each comes from the heap, as it would without an arena.
//
// What a carved table gives back is reused only when it was the last one
// carved; otherwise it stays until the arena goes. Tables grow by doubling, so
// what is left behind is at most what is in use.
class TableArena {
public:
    TableArena() = default;
    TableArena(const TableArena&) = delete;
    TableArena& operator=(const TableArena&) = delete;
    ~TableArena();

    // About `bytes` of tables are coming (a load knows its file's size): when
    // that is many, tables are carved from now on, and the next block is made
    // that large at once. Only a hint: a block's pages that are not written
    // cost address space, not memory.
    void Expect(std::size_t bytes);

    // `bytes` of memory, aligned for any table element; throws std::bad_alloc.
    void* Allocate(std::size_t bytes);
    // The same, every byte zero.
    void* AllocateZeroed(std::size_t bytes);
    // Gives back what Allocate(bytes) or AllocateZeroed(bytes) gave.
    void Free(void* table, std::size_t bytes);

private:
    struct Block {
        char* bytes;
        std::size_t size;
    };
    // Tables are carved from blocks (else each comes from PlatformAllocateTable).
    bool Carves() const;
    // `table` lies in one of the blocks.
    bool Holds(const void* table) const;
    void NewBlock(std::size_t atLeast);

    std::vector<Block> m_blocks;
    char* m_next = nullptr;  // where the next table is carved
    std::size_t m_left = 0;  // bytes left in the newest block
    std::size_t m_held = 0;  // bytes of all blocks
    std::size_t m_expected = 0;
};
