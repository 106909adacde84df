#include "res/ChordListControls.h"

#include "chords/ChordCatalogue.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

namespace {

// One entry per catalogue list, in its order, with the controls written out
// here independently: list A comes before B in the catalogue, though B's
// number is the lower.
TEST(ChordListControlsTest, EveryListHasItsControls)
{
    const struct {
        char letter;
        int list;
        int tabBox;
    } expected[] = {
        {'A', IDC_LIST_A, IDC_TAB_A}, {'B', IDC_LIST_B, IDC_TAB_B}, {'C', IDC_LIST_C, IDC_TAB_C},
        {'D', IDC_LIST_D, IDC_TAB_D}, {'E', IDC_LIST_E, IDC_TAB_E}, {'F', IDC_LIST_F, IDC_TAB_F},
        {'G', IDC_LIST_G, IDC_TAB_G},
    };
    const std::vector<ChordList>& lists = ChordCatalogue::Get().Lists();
    ASSERT_EQ(std::size(kChordListControls), lists.size());
    ASSERT_EQ(std::size(kChordListControls), std::size(expected));
    for (std::size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(expected[i].letter);
        EXPECT_EQ(kChordListControls[i].letter, lists[i].letter);
        EXPECT_EQ(kChordListControls[i].letter, expected[i].letter);
        EXPECT_EQ(kChordListControls[i].list, expected[i].list);
        EXPECT_EQ(kChordListControls[i].tabBox, expected[i].tabBox);
    }
}

// Lists are found by letter, by list control and by tab box; nothing else finds one.
TEST(ChordListControlsTest, FindLists)
{
    ASSERT_NE(FindChordListByListControl(IDC_LIST_A), nullptr);
    EXPECT_EQ(FindChordListByListControl(IDC_LIST_A)->letter, 'A');
    EXPECT_EQ(FindChordListByListControl(IDC_LIST_A)->tabBox, IDC_TAB_A);
    ASSERT_NE(FindChordListByListControl(IDC_LIST_B), nullptr);
    EXPECT_EQ(FindChordListByListControl(IDC_LIST_B)->letter, 'B');
    EXPECT_EQ(FindChordListByListControl(IDC_LIST_B)->tabBox, IDC_TAB_B);
    for (const ChordListControls& controls : kChordListControls) {
        EXPECT_EQ(FindChordListControls(controls.letter), &controls);
        EXPECT_EQ(FindChordListByListControl(controls.list), &controls);
        EXPECT_EQ(FindChordListByTabBox(controls.tabBox), &controls);
    }
    EXPECT_EQ(FindChordListControls('H'), nullptr);
    EXPECT_EQ(FindChordListControls('a'), nullptr);
    EXPECT_EQ(FindChordListByListControl(1001), nullptr);
    EXPECT_EQ(FindChordListByListControl(IDC_TAB_A), nullptr);
    EXPECT_EQ(FindChordListByTabBox(IDC_ABOUT), nullptr);
}

}  // namespace
