// The arena that a document's small tables are carved from: tables never
// share a byte, each keeps what was written to it whatever is carved or given
// back around it, and name indexes that share an arena answer as alone.
#include "ini/TableArena.h"
#include "ini/NameIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Table {
    unsigned char* bytes;
    std::size_t size;
    unsigned char fill;
};

// Every table still holds its own fill, and none of them starts misaligned.
void ExpectIntact(const std::vector<Table>& tables)
{
    for (const Table& table : tables) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(table.bytes) % alignof(std::max_align_t), 0u)
            << table.size;
        for (std::size_t i = 0; i < table.size; ++i)
            ASSERT_EQ(table.bytes[i], table.fill) << "table of " << table.size << ", byte " << i;
    }
}

Table Carve(TableArena& arena, std::size_t size, unsigned char fill)
{
    auto* bytes = static_cast<unsigned char*>(arena.AllocateZeroed(size));
    for (std::size_t i = 0; i < size; ++i)
        EXPECT_EQ(bytes[i], 0) << "table of " << size << " not zeroed at " << i;
    std::memset(bytes, fill, size);
    return {bytes, size, fill};
}

}  // namespace

// Sizes around the alignment, larger than the first block, and one large
// enough for a mapping of its own; the last table given back and carved again
// comes zeroed, and giving back one in the middle harms none of the others.
// Without a large expectation (every table from the heap), with one (carved
// from huge-page blocks), and with one that comes after some tables were taken
// from the heap, as when a small file is loaded before a large one.
TEST(TableArenaTest, TablesKeepTheirBytesWhateverIsCarvedOrGivenBack)
{
    const std::size_t sizes[] = {1, 15, 16, 17, 100, 4096, 20'000, 100'000, std::size_t{3} << 20, 8, 40'000};
    struct Case {
        std::size_t expected;
        std::size_t expectedAfter;  // tables taken before the expectation
    };
    for (const Case c : {Case{0, 0}, Case{std::size_t{40} << 20, 0}, Case{std::size_t{40} << 20, 5}}) {
        SCOPED_TRACE(testing::Message() << c.expected << " after " << c.expectedAfter);
        TableArena arena;
        std::vector<Table> tables;
        unsigned char fill = 1;
        for (const std::size_t size : sizes) {
            if (tables.size() == c.expectedAfter)
                arena.Expect(c.expected);
            tables.push_back(Carve(arena, size, fill++));
        }
        ExpectIntact(tables);

        // The newest, given back and carved again, is zero once more.
        const Table last = tables.back();
        tables.pop_back();
        arena.Free(last.bytes, last.size);
        tables.push_back(Carve(arena, last.size, fill++));
        // One from the middle, then more tables after it.
        const Table middle = tables[4];
        tables.erase(tables.begin() + 4);
        arena.Free(middle.bytes, middle.size);
        for (const std::size_t size : sizes)
            if (size < (std::size_t{1} << 20))
                tables.push_back(Carve(arena, size, fill++));
        ExpectIntact(tables);
        for (const Table& table : tables)
            arena.Free(table.bytes, table.size);
    }
}

namespace {

void ExpectIndexesApart(std::size_t expected)
{
    TableArena arena;
    arena.Expect(expected);
    NameIndex first(&arena);
    NameIndex second(&arena);
    std::vector<std::string> firstNames;
    std::vector<std::string> secondNames;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "name." + std::to_string(i);
        EXPECT_TRUE(first.FindOrAppend(firstNames, name, NameIndex::HashOf(name), [] {}).appended);
        if (i % 3 == 0) {
            const std::string other = "other." + std::to_string(i);
            EXPECT_TRUE(second.FindOrAppend(secondNames, other, NameIndex::HashOf(other), [] {}).appended);
        }
        if (i == 500)
            second.Reserve(secondNames, 5000);
    }
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(first.Find(firstNames, "name." + std::to_string(i)), i);
        EXPECT_EQ(second.Find(secondNames, "name." + std::to_string(i)), -1);
        EXPECT_EQ(second.Find(secondNames, "other." + std::to_string(i)), i % 3 == 0 ? i / 3 : -1);
    }
}

}  // namespace

// Two indexes take their tables from one arena in turns, as the sections of
// a document do, through their growths: each finds its own names and no other,
// whether the arena carves them (a large document) or takes them from the heap.
TEST(TableArenaTest, IndexesThatShareAnArenaAnswerAsAlone)
{
    for (const std::size_t expected : {std::size_t{0}, std::size_t{40} << 20}) {
        SCOPED_TRACE(expected);
        ExpectIndexesApart(expected);
    }
}
