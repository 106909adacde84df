// The chord lists' initial data, as the dialog framework reads it back.
#include "res/ListInitialData.h"
#include "framework/DialogInit.h"
#include "res/ChordListControls.h"

#include "ExpectedChords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Build()
{
    return BuildListInitialData(ChordCatalogue::Get());
}

// The first record appends "A" to list A, control 1003: EB 03, 03 04, 02 00 00 00, 'A', 0.
TEST(ListInitialDataTest, FirstRecordBytes)
{
    const Bytes bytes = Build();
    const Bytes first = {0xEB, 0x03, 0x03, 0x04, 0x02, 0x00, 0x00, 0x00, 'A', 0x00};
    ASSERT_GE(bytes.size(), first.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(first.size())), first);
}

// The data ends with a 16-bit 0 and holds exactly one record per label.
TEST(ListInitialDataTest, SizeAndTerminator)
{
    const Bytes bytes = Build();
    std::size_t expectedSize = 2;
    for (const ExpectedList& list : ExpectedChordLists())
        for (const ExpectedItem& item : list.items)
            expectedSize += 2 + 2 + 4 + std::strlen(item.label) + 1;
    EXPECT_EQ(bytes.size(), expectedSize);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[bytes.size() - 2], 0);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
}

// Read back, the records give every list's labels in display order, A first, then B to G.
TEST(ListInitialDataTest, RecordsFollowTheCatalogueOrder)
{
    struct Read {
        WORD control;
        WORD message;
        std::string text;
    };
    const Bytes bytes = Build();
    std::vector<Read> records;
    const bool wellFormed = ForEachDlgInitRecord(bytes, [&](const DlgInitRecord& record) {
        records.push_back({record.control, record.message, std::string(record.text)});
    });
    ASSERT_TRUE(wellFormed);
    ASSERT_EQ(records.size(), 270u);
    std::size_t at = 0;
    for (const ExpectedList& list : ExpectedChordLists()) {
        for (const ExpectedItem& item : list.items) {
            const Read& record = records[at++];
            EXPECT_EQ(record.control, FindChordListControls(list.letter)->list) << item.label;
            EXPECT_EQ(record.message, 0x0403) << item.label;
            EXPECT_EQ(record.text, item.label);
        }
    }
}

// A label with a space keeps it, and its length counts the NUL: "A#7 (Bb7)" is 10.
TEST(ListInitialDataTest, LengthCountsTheFinalNul)
{
    const Bytes bytes = Build();
    // Records 0 to 2 are "A", "A", "A": 10 bytes each.
    const std::size_t fourth = 3 * 10;
    ASSERT_GT(bytes.size(), fourth + 8 + 10);
    EXPECT_EQ(bytes[fourth + 4], 10);
    EXPECT_EQ(bytes[fourth + 5], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[fourth + 8])), "A#7 (Bb7)");
    EXPECT_EQ(bytes[fourth + 8 + 9], 0);
}

}  // namespace
