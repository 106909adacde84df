#include "res/ListInitialData.h"

#include "ui/framework/DialogInit.h"

std::vector<std::uint8_t> BuildListInitialData(const ChordCatalogue& catalogue)
{
    std::vector<DlgInitRecord> records;
    for (const ChordList& list : catalogue.Lists()) {
        for (const ChordItem& item : list.items) {
            records.push_back({list.listControl, kDlgInitAddString, item.label});
        }
    }
    return WriteDlgInit(records);
}
