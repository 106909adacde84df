#include "ini/TableArena.h"

#include "ini/PlatformFile.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A table this large is a mapping of its own (PlatformAllocateTable gives it
// huge pages), as it was before there was an arena.
constexpr std::size_t kOwnTable = std::size_t{2} << 20;
// The arena is used only once its document expects this many bytes of tables
// or more, and its blocks are mappings on huge pages at least this large.
// Below it the tables of a document fit the TLB on ordinary pages, and come
// from the heap one by one, which reuses what a growing table gives back.
constexpr std::size_t kHugeBlock = std::size_t{16} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// An expectation larger than this is met by doubling: an odd file's size
// reserves no gigabytes of address space at once (on Windows, of commit).
constexpr std::size_t kLargestExpected = std::size_t{64} << 20;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t Aligned(std::size_t bytes)
{
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

TableArena::~TableArena()
{
    for (const Block& block : m_blocks)
        PlatformFreeTable(block.bytes, block.size);
}

void TableArena::Expect(std::size_t bytes)
{
    m_expected = std::min(bytes, kLargestExpected);
}

bool TableArena::Carves() const
{
    return !m_blocks.empty() || m_expected >= kHugeBlock;
}

bool TableArena::Holds(const void* table) const
{
    const auto* bytes = static_cast<const char*>(table);
    for (const Block& block : m_blocks)
        if (bytes >= block.bytes && bytes < block.bytes + block.size)
            return true;
    return false;
}

void TableArena::NewBlock(std::size_t atLeast)
{
    std::size_t size = std::max({atLeast, kHugeBlock, m_held, m_expected});
    m_expected = 0;
    size = (size + kHugePage - 1) / kHugePage * kHugePage;
    m_blocks.reserve(m_blocks.size() + 1);  // so that the push below cannot throw
    auto* bytes = static_cast<char*>(PlatformAllocateTable(size));
    m_blocks.push_back(Block{bytes, size});
    m_next = bytes;
    m_left = size;
    m_held += size;
}

void* TableArena::Allocate(std::size_t bytes)
{
    if (bytes >= kOwnTable || !Carves())
        return PlatformAllocateTable(bytes);
    const std::size_t carved = Aligned(std::max<std::size_t>(bytes, 1));
    if (carved > m_left)
        NewBlock(carved);
    char* table = m_next;
    m_next += carved;
    m_left -= carved;
    return table;
}

void* TableArena::AllocateZeroed(std::size_t bytes)
{
    if (bytes >= kOwnTable || !Carves())
        return PlatformAllocateZeroedTable(bytes);
    void* table = Allocate(bytes);
    std::memset(table, 0, bytes);  // a table given back may be carved again
    return table;
}

void TableArena::Free(void* table, std::size_t bytes)
{
    if (bytes >= kOwnTable || !Holds(table)) {
        PlatformFreeTable(table, bytes);
        return;
    }
    // The newest block's last table only: the one carved before it may lie at
    // the end of another block.
    const std::size_t carved = Aligned(std::max<std::size_t>(bytes, 1));
    const char* bytesOfTable = static_cast<char*>(table);
    if (bytesOfTable >= m_blocks.back().bytes && bytesOfTable + carved == m_next) {
        m_next -= carved;
        m_left += carved;
    }
}
