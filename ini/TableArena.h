#pragma once

#include <cstddef>
#include <vector>

// Memory for the many small tables of one document: each section's entry
// spans and name index. They are carved one after another from a few large
// blocks, so that in a large document a lookup's reads land on a few huge
// pages instead of on thousands of ordinary ones, each of which would cost a
// page-table walk besides the cache miss. A table of its own size (a large
// section's) still gets a mapping of its own.
//
// What a table gives back is reused only when it was the last one carved;
// otherwise it stays until the arena goes. Tables grow by doubling, so what is
// left behind is at most what is in use.
class TableArena {
public:
    TableArena() = default;
    TableArena(const TableArena&) = delete;
    TableArena& operator=(const TableArena&) = delete;
    ~TableArena();

    // About `bytes` of tables are coming (a load knows its file's size): the
    // next block is made that large at once, and a large one on huge pages.
    // Only a hint: a block that is not written costs address space, not memory.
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
        bool ownMapping;  // from PlatformAllocateTable, else from the heap
    };
    void NewBlock(std::size_t atLeast);

    std::vector<Block> m_blocks;
    char* m_next = nullptr;  // where the next table is carved
    std::size_t m_left = 0;  // bytes left in the newest block
    std::size_t m_held = 0;  // bytes of all blocks
    std::size_t m_expected = 0;
};
