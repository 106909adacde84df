// Dialog units fitted to a template's drop-down list: the list is as wide as
// its widest item needs, whichever item that is, however the others compare
// in length, kerning or script.

#include "QtTestSupport.h"

#include "framework/DialogInit.h"
#include "framework/WindowStyles.h"
#include "framework/qt/QtDialogUnits.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kListId = 1000;

// A template of one list, so narrow that its items decide the units.
DialogItemTemplate NarrowList()
{
    DialogItemTemplate list;
    list.id = kListId;
    list.kind = ControlKind::ComboBox;
    list.style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST;
    list.cx = 4;
    list.cy = 60;
    return list;
}

const DialogItemTemplate kNarrowList = NarrowList();

DialogTemplate OneListTemplate()
{
    DialogTemplate tmpl;
    tmpl.cx = 100;
    tmpl.cy = 100;
    tmpl.items = std::span(&kNarrowList, 1);
    return tmpl;
}

DialogBaseUnits UnitsForItems(const std::vector<std::string>& items, DialogBaseUnits fontUnits)
{
    std::vector<DlgInitRecord> records;
    for (const std::string& item : items) {
        records.push_back({kListId, kDlgInitAddString, item});
    }
    return FitUnitsToTemplate(OneListTemplate(), WriteDlgInit(records), fontUnits);
}

// The item that shapes widest in the application's font.
std::string WidestItem(const std::vector<std::string>& items)
{
    const QFontMetrics metrics(QApplication::font());
    std::string widest;
    int widestAdvance = -1;
    for (const std::string& item : items) {
        const int advance = metrics.horizontalAdvance(QString::fromStdString(item));
        if (advance > widestAdvance) {
            widest = item;
            widestAdvance = advance;
        }
    }
    return widest;
}

}  // namespace

// The units for a list are those for its widest item alone.
TEST(QtDialogUnitsTest, ListFitsItsWidestItem)
{
    const std::vector<std::vector<std::string>> lists = {
        {"Am7", "WWWWW", "iiiiiiiiiiii", "A#7 (Bb7)"},  // the longest text is not the widest
        {"lllllllllllllllllll", "MW"},
        {"AV", "AVAVAVAV", "VAVAVAVA", "To", "ToToTo", "fi", "ffiffiffi"},  // kerning pairs, ligatures
        {"A", "e\xCC\x81\xCC\x81\xCC\x81", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83"},
        {"Dm", "Dm", "Dm"},
        {"", "a"},
        {"x\tx", "\xE2\x80\x94\xE2\x80\x94", "B"},
    };
    Backend();  // the application, its style and font
    const DialogBaseUnits fontUnits = DialogBaseUnits::ForFont(QApplication::font());
    for (const std::vector<std::string>& items : lists) {
        const std::string widest = WidestItem(items);
        SCOPED_TRACE("widest item \"" + widest + "\"");
        const DialogBaseUnits all = UnitsForItems(items, fontUnits);
        const DialogBaseUnits alone = UnitsForItems({widest}, fontUnits);
        EXPECT_GT(all.x, fontUnits.x);
        EXPECT_EQ(all.x, alone.x);
        EXPECT_EQ(all.y, alone.y);
    }
}
