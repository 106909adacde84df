// The name index on its own: FindOrAppend keeps the index, the list of names
// and the lists kept in step with it together, through every table size.
#include "ini/NameIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Names that are hard to tell apart: empty, a NUL byte inside, and long ones
// that differ only after their first eight bytes.
std::vector<std::string> Names(int count)
{
    std::vector<std::string> names{"", std::string("a\0b", 3), "a", "ab"};
    for (int i = 0; static_cast<int>(names.size()) < count; ++i)
        names.push_back("entry.long.prefix." + std::to_string(i));
    names.resize(static_cast<std::size_t>(count));
    return names;
}

// A list of names with one list in step, as a section keeps its values.
struct Lists {
    NameIndex index;
    std::vector<std::string> names;
    std::vector<int> inStep;

    NameIndex::Placement Put(const std::string& name)
    {
        return index.FindOrAppend(names, name, NameIndex::HashOf(name),
                                  [this] { inStep.push_back(static_cast<int>(names.size()) - 1); });
    }
};

}  // namespace

// A missing name is appended once, at the end, and the in-step list grows with
// it after the name is there; a name already held is only found. Sizes around
// the end of scanning (four names) and several table growths.
TEST(NameIndexTest, FindOrAppendKeepsTheListsInStep)
{
    for (int count : {1, 4, 5, 9, 100, 1000}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> names = Names(count);
        Lists lists;
        for (int i = 0; i < count; ++i) {
            const NameIndex::Placement placed = lists.Put(names[i]);
            EXPECT_TRUE(placed.appended) << names[i];
            EXPECT_EQ(placed.position, i);
        }
        ASSERT_EQ(lists.names, names);
        ASSERT_EQ(lists.inStep.size(), names.size());
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(lists.inStep[i], i);
            const NameIndex::Placement again = lists.Put(names[i]);
            EXPECT_FALSE(again.appended) << names[i];
            EXPECT_EQ(again.position, i);
            EXPECT_EQ(lists.index.Find(lists.names, names[i]), i);
        }
        EXPECT_EQ(lists.names.size(), names.size());
        EXPECT_EQ(lists.inStep.size(), names.size());
        EXPECT_EQ(lists.index.Find(lists.names, "entry.long.prefix.x"), -1);
        EXPECT_EQ(lists.index.Find(lists.names, "b"), -1);
    }
}

// Reserve is only a hint: names put before it, after it and beyond what it
// promised are found where they were put, and missing ones stay missing,
// whether the hint asks for no table, the first one, or grows one there is.
TEST(NameIndexTest, ReserveKeepsEveryAnswer)
{
    struct Case {
        int before;    // names put before the hint
        int reserved;  // names the hint makes room for, in all
        int after;     // names put after it
    };
    const Case cases[] = {{0, 0, 9},   {0, 4, 9},        {0, 5, 3},   {2, 1000, 100},
                          {3, 17, 40}, {40, 1000, 1000}, {100, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.reserved << " " << c.after);
        const std::vector<std::string> names = Names(c.before + c.after);
        Lists lists;
        for (int i = 0; i < c.before + c.after; ++i) {
            if (i == c.before)
                lists.index.Reserve(lists.names, static_cast<std::size_t>(c.reserved));
            const NameIndex::Placement placed = lists.Put(names[i]);
            EXPECT_TRUE(placed.appended) << names[i];
            EXPECT_EQ(placed.position, i);
        }
        ASSERT_EQ(lists.names, names);
        for (int i = 0; i < c.before + c.after; ++i)
            EXPECT_EQ(lists.index.Find(lists.names, names[i]), i);
        EXPECT_EQ(lists.index.Find(lists.names, "entry.long.prefix.x"), -1);
        EXPECT_EQ(lists.index.Find(lists.names, "b"), -1);
    }
}

// Names are compared in words where they are short: every length from none to
// past two words, against the same bytes, a copy differing in one byte at each
// place (the bytes that two overlapping words both read included), one with a
// byte more or less, and bytes beyond the name that must not count.
TEST(NameIndexTest, NamesCompareByteForByteAtEveryLength)
{
    for (std::size_t size = 0; size <= 20; ++size) {
        SCOPED_TRACE(size);
        // The names stand inside longer buffers whose other bytes differ, so a
        // compare that read past a name's end would see the difference.
        const std::string left = "L" + std::string(size, 'n') + "L";
        const std::string right = "R" + std::string(size, 'n') + "R";
        const std::string_view name(left.data() + 1, size);
        const std::string_view same(right.data() + 1, size);
        EXPECT_TRUE(name_index_detail::SameName(name, same));
        for (std::size_t at = 0; at < size; ++at) {
            std::string other(same);
            other[at] = 'x';
            EXPECT_FALSE(name_index_detail::SameName(name, other)) << at;
            EXPECT_FALSE(name_index_detail::SameName(other, name)) << at;
        }
        const std::string_view longer(right.data() + 1, size + 1);
        EXPECT_FALSE(name_index_detail::SameName(name, longer));
        if (size > 0) {
            EXPECT_FALSE(name_index_detail::SameName(name, same.substr(0, size - 1)));
        }
    }
}

// The same through the index: at most four names are scanned, not hashed, so
// every held name is compared with the one asked for; names of one length that
// differ only in their last byte, or only in their first, are still told apart.
TEST(NameIndexTest, ScannedNamesThatDifferInOneByteAreToldApart)
{
    for (std::size_t size : {2u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u}) {
        SCOPED_TRACE(size);
        const std::string base(size, 'a');
        std::string lastDiffers = base;
        lastDiffers.back() = 'b';
        std::string firstDiffers = base;
        firstDiffers.front() = 'b';
        Lists lists;
        for (const std::string& name : {lastDiffers, firstDiffers, base})
            lists.Put(name);
        EXPECT_EQ(lists.index.Find(lists.names, lastDiffers), 0);
        EXPECT_EQ(lists.index.Find(lists.names, firstDiffers), 1);
        EXPECT_EQ(lists.index.Find(lists.names, base), 2);
        EXPECT_EQ(lists.index.Find(lists.names, std::string(size, 'c')), -1);
    }
}

// FindHashed answers as Find does. Guess, which compares no text, gives the
// position of a held name once there is a table (it may be wrong only for
// names that share a hash), and -1 while the index scans or for a name whose
// probe meets no name of its hash.
TEST(NameIndexTest, GuessAndFindHashedAgreeWithFind)
{
    for (int count : {3, 5, 100, 1000}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> names = Names(count);
        Lists lists;
        for (const std::string& name : names)
            lists.Put(name);
        EXPECT_EQ(lists.index.Scans(), count <= 4);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t hash = NameIndex::HashOf(names[i]);
            EXPECT_EQ(lists.index.FindHashed(lists.names, names[i], hash), i);
            EXPECT_EQ(lists.index.Guess(hash), lists.index.Scans() ? -1 : i) << names[i];
        }
        for (const std::string missing : {"entry.long.prefix.x", "b", "missing"}) {
            EXPECT_EQ(lists.index.FindHashed(lists.names, missing, NameIndex::HashOf(missing)), -1);
            EXPECT_EQ(lists.index.Guess(NameIndex::HashOf(missing)), -1) << missing;
        }
    }
}
