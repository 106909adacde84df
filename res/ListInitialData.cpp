/*
 * Flattens the chord catalogue into one sequence of add-string records and serializes it for the
 * dialog to replay.
 */
#include "res/ListInitialData.h"

#include "framework/DialogInit.h"
#include "res/ChordListControls.h"

std::vector<std::uint8_t> BuildListInitialData(const ChordCatalogue& catalogue)
{
    std::vector<DlgInitRecord> records;
    for (const ChordList& list : catalogue.Lists()) {
        // Looked up once per list, since all its items go to the same control.
        const auto control = static_cast<WORD>(FindChordListControls(list.letter)->list);
        for (const ChordItem& item : list.items) {
            records.push_back({control, kDlgInitAddString, item.label});
        }
    }
    return WriteDlgInit(records);
}
