#include "res/ChordListControls.h"

#include "ExpectedChords.h"
#include "chords/ChordCatalogue.h"

#include <gtest/gtest.h>

namespace {

// One entry per catalogue list, in its order, with the controls written out
// independently in the expected lists: A is 1003 and B 1002, the rest follow.
TEST(ChordListControlsTest, EveryListHasItsControls)
{
    const std::vector<ChordList>& lists = ChordCatalogue::Get().Lists();
    ASSERT_EQ(std::size(kChordListControls), lists.size());
    ASSERT_EQ(std::size(kChordListControls), ExpectedChordLists().size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const ExpectedList& expected = ExpectedChordLists()[i];
        SCOPED_TRACE(expected.letter);
        EXPECT_EQ(kChordListControls[i].letter, lists[i].letter);
        EXPECT_EQ(kChordListControls[i].list, expected.listControl);
        EXPECT_EQ(kChordListControls[i].tabBox, expected.tabBox);
    }
}

// Lists are found by letter, by list control and by tab box; nothing else finds one.
TEST(ChordListControlsTest, FindLists)
{
    ASSERT_NE(FindChordListByListControl(1003), nullptr);
    EXPECT_EQ(FindChordListByListControl(1003)->letter, 'A');
    EXPECT_EQ(FindChordListByListControl(1003)->tabBox, 1009);
    ASSERT_NE(FindChordListByListControl(1002), nullptr);
    EXPECT_EQ(FindChordListByListControl(1002)->letter, 'B');
    EXPECT_EQ(FindChordListByListControl(1002)->tabBox, 1010);
    for (const ChordListControls& controls : kChordListControls) {
        EXPECT_EQ(FindChordListControls(controls.letter), &controls);
        EXPECT_EQ(FindChordListByListControl(controls.list), &controls);
        EXPECT_EQ(FindChordListByTabBox(controls.tabBox), &controls);
    }
    EXPECT_EQ(FindChordListControls('H'), nullptr);
    EXPECT_EQ(FindChordListControls('a'), nullptr);
    EXPECT_EQ(FindChordListByListControl(1001), nullptr);
    EXPECT_EQ(FindChordListByListControl(1009), nullptr);
    EXPECT_EQ(FindChordListByTabBox(1016), nullptr);
}

}  // namespace
