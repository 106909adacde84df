#include "chords/ChordCatalogue.h"

#include "ExpectedChords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const ChordList& ListFor(char letter)
{
    const ChordList* list = ChordCatalogue::Get().FindByLetter(letter);
    EXPECT_NE(list, nullptr) << letter;
    return list != nullptr ? *list : ChordCatalogue::Get().Lists().front();
}

// The seven lists in letter order, with their captions and sections.
TEST(ChordCatalogueTest, ListsInLetterOrder)
{
    const std::vector<ChordList>& lists = ChordCatalogue::Get().Lists();
    ASSERT_EQ(lists.size(), ExpectedChordLists().size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const ExpectedList& expected = ExpectedChordLists()[i];
        const std::string letter(1, expected.letter);
        SCOPED_TRACE(letter);
        EXPECT_EQ(lists[i].letter, expected.letter);
        EXPECT_EQ(lists[i].caption, letter + "...");
        EXPECT_EQ(lists[i].letterSection, letter + "Chords");
    }
}

// Every label and every derived key, item by item, against the written-out table.
TEST(ChordCatalogueTest, EveryLabelAndKeyMatches)
{
    for (const ExpectedList& expected : ExpectedChordLists()) {
        const ChordList& list = ListFor(expected.letter);
        ASSERT_EQ(list.items.size(), expected.items.size()) << expected.letter;
        for (std::size_t i = 0; i < expected.items.size(); ++i) {
            SCOPED_TRACE(std::string(1, expected.letter) + " position " + std::to_string(i));
            EXPECT_EQ(list.items[i].label, expected.items[i].label);
            EXPECT_EQ(list.items[i].key, expected.items[i].key);
        }
    }
}

// Item counts per list and in all, and the last position of each list.
TEST(ChordCatalogueTest, ItemCounts)
{
    const struct {
        char letter;
        int count;
    } cases[] = {{'A', 42}, {'B', 35}, {'C', 36}, {'D', 44}, {'E', 32}, {'F', 33}, {'G', 48}};
    for (const auto& c : cases) {
        const ChordList& list = ListFor(c.letter);
        EXPECT_EQ(list.Count(), c.count) << c.letter;
        EXPECT_NE(list.ItemAtPosition(c.count - 1), nullptr) << c.letter;
        EXPECT_EQ(list.ItemAtPosition(c.count), nullptr) << c.letter;
    }
    EXPECT_EQ(ChordCatalogue::Get().ItemCount(), 270);
}

// The case table maps position p to case p + 1; outside the list there is no case.
TEST(ChordCatalogueTest, CaseTableAndItemForCase)
{
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        SCOPED_TRACE(std::string(1, list.letter));
        ASSERT_EQ(list.caseTable.size(), list.items.size());
        for (int p = 0; p < list.Count(); ++p) {
            ASSERT_EQ(list.CaseAtPosition(p), p + 1);
            EXPECT_EQ(list.ItemForCase(p + 1), &list.items[static_cast<std::size_t>(p)]);
        }
        EXPECT_FALSE(list.CaseAtPosition(-1).has_value());
        EXPECT_FALSE(list.CaseAtPosition(list.Count()).has_value());
        EXPECT_EQ(list.ItemForCase(0), nullptr);
        EXPECT_EQ(list.ItemForCase(list.Count() + 1), nullptr);
        EXPECT_EQ(list.ItemAtPosition(-1), nullptr);
    }
}

// Positions whose keys the data file depends on most.
TEST(ChordCatalogueTest, KeysAtNotablePositions)
{
    const struct {
        char letter;
        int position;
        const char* key;
    } cases[] = {
        {'A', 0, "A"},      {'B', 0, "B"},         {'C', 0, "C"},           {'D', 0, "D"},
        {'E', 0, "E"},      {'F', 0, "F"},         {'G', 0, "G"},           {'G', 5, "G5"},
        {'G', 23, "G5"},    {'G', 24, "G51"},      {'G', 25, "G52"},        {'D', 10, "D/F#2"},
        {'A', 41, "Asus4"}, {'A', 3, "A#7 (Bb7)"}, {'B', 31, "Bm7(-9/-5)"}, {'G', 45, "Gsus2(add Eb)"},
    };
    for (const auto& c : cases) {
        const ChordItem* item = ListFor(c.letter).ItemAtPosition(c.position);
        ASSERT_NE(item, nullptr) << c.letter << c.position;
        EXPECT_EQ(item->key, c.key) << c.letter << c.position;
    }
    EXPECT_EQ(ListFor('A').ItemAtPosition(42), nullptr);
}

// The six "G" items take "G" to "G5", and "G5" is the one key two items share.
TEST(ChordCatalogueTest, OnlyListGSharesAKey)
{
    const ChordList& g = ListFor('G');
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(g.items[static_cast<std::size_t>(p)].label, "G");
        EXPECT_EQ(g.items[static_cast<std::size_t>(p)].key, p == 0 ? "G" : "G" + std::to_string(p));
    }
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        std::set<std::string> keys;
        for (const ChordItem& item : list.items)
            keys.insert(item.key);
        EXPECT_EQ(static_cast<int>(keys.size()), list.Count() - (list.letter == 'G' ? 1 : 0)) << list.letter;
    }
}

// Labels keep to the characters a data file can name and stay short.
TEST(ChordCatalogueTest, LabelsAndKeysAreWellFormed)
{
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        for (const ChordItem& item : list.items) {
            SCOPED_TRACE(item.label);
            ASSERT_FALSE(item.label.empty());
            EXPECT_EQ(item.label.front(), list.letter);
            EXPECT_NE(item.label.back(), ' ');
            EXPECT_EQ(item.label.find("  "), std::string::npos);
            EXPECT_EQ(item.label.find_first_not_of(
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 #()+-/"),
                      std::string::npos);
            EXPECT_LE(item.label.size(), 13u);
            EXPECT_LE(item.key.size(), 13u);
        }
    }
}

// Lists are found by letter, and by no other letter.
TEST(ChordCatalogueTest, FindLists)
{
    const ChordCatalogue& catalogue = ChordCatalogue::Get();
    for (const ChordList& list : catalogue.Lists()) {
        EXPECT_EQ(catalogue.FindByLetter(list.letter), &list);
    }
    EXPECT_EQ(catalogue.FindByLetter('H'), nullptr);
    EXPECT_EQ(catalogue.FindByLetter('a'), nullptr);
}

// The key rule counts earlier equal labels, byte for byte, wherever they stand.
TEST(ChordCatalogueTest, DeriveChordKeysCountsEarlierEqualLabels)
{
    EXPECT_EQ(DeriveChordKeys({}), std::vector<std::string>{});
    EXPECT_EQ(DeriveChordKeys({"A", "A", "a", "A ", "A"}),
              (std::vector<std::string>{"A", "A1", "a", "A ", "A2"}));
    EXPECT_EQ(DeriveChordKeys({"G", "G", "G5", "G5"}), (std::vector<std::string>{"G", "G1", "G5", "G51"}));
}

}  // namespace
