#include "bench/startup/MainWindowControls.h"

#include "chords/ChordCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each of the bare dialog's drop-down lists holds the labels of one of the
// catalogue's lists, in its order, so the seven together hold all of them.
TEST(MainWindowControlsTest, ListsHoldEveryLabelOfTheCatalogue)
{
    const BareWindow window = MainWindow();
    std::vector<std::vector<std::string>> shown;
    for (const BareControl& control : window.controls) {
        if (control.kind == BareKind::DropDownList)
            shown.push_back(control.items);
    }
    const std::vector<ChordList>& lists = ChordCatalogue::Get().Lists();
    ASSERT_EQ(shown.size(), lists.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        std::vector<std::string> labels;
        for (const ChordItem& item : lists[i].items)
            labels.push_back(item.label);
        EXPECT_EQ(shown[i], labels) << "list " << lists[i].letter;
        total += shown[i].size();
    }
    EXPECT_EQ(total, static_cast<std::size_t>(ChordCatalogue::Get().ItemCount()));
}

}  // namespace
