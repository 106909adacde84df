#include "framework/qt/QtControlFactory.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtCheckBoxControl.h"
#include "framework/qt/QtComboBoxControl.h"
#include "framework/qt/QtEditControl.h"
#include "framework/qt/QtGroupBoxControl.h"
#include "framework/qt/QtLabelControl.h"
#include "framework/qt/QtOwnerDrawControl.h"
#include "framework/qt/QtPictureControl.h"
#include "framework/qt/QtPushButtonControl.h"

#include <cstdint>

namespace {

template <class Kind>
std::unique_ptr<QtControl> Make(const QtControlSite& site, const DialogItemTemplate& item)
{
    return std::make_unique<Kind>(site, item);
}

// A kind of control: the template's control class, and within it the type
// bits of the style (`typeMask` 0: any style).
struct KindRow {
    ControlKind kind;
    std::uint32_t typeMask;
    std::uint32_t type;
    std::unique_ptr<QtControl> (*make)(const QtControlSite&, const DialogItemTemplate&);

    bool Fits(const DialogItemTemplate& item) const
    {
        return item.kind == kind && (item.style & typeMask) == type;
    }
};

// The first row that fits an item makes its control: the particular types
// of a class come before the row that takes the rest of it.
constexpr KindRow kKinds[] = {
    {ControlKind::ComboBox, 0, 0, &Make<QtComboBoxControl>},
    {ControlKind::Edit, 0, 0, &Make<QtEditControl>},
    {ControlKind::Button, BS_TYPEMASK, BS_GROUPBOX, &Make<QtGroupBoxControl>},
    {ControlKind::Button, BS_TYPEMASK, BS_CHECKBOX, &Make<QtCheckBoxControl>},
    {ControlKind::Button, BS_TYPEMASK, BS_AUTOCHECKBOX, &Make<QtCheckBoxControl>},
    {ControlKind::Button, 0, 0, &Make<QtPushButtonControl>},
    {ControlKind::Static, SS_TYPEMASK, SS_BITMAP, &Make<QtPictureControl>},
    {ControlKind::Static, SS_TYPEMASK, SS_OWNERDRAW, &Make<QtOwnerDrawControl>},
    {ControlKind::Static, 0, 0, &Make<QtLabelControl>},
};

}  // namespace

std::unique_ptr<QtControl> CreateQtControl(const QtControlSite& site, const DialogItemTemplate& item)
{
    for (const KindRow& row : kKinds) {
        if (row.Fits(item)) {
            return row.make(site, item);
        }
    }
    return nullptr;
}
