/*
 * Turns the program's own main dialog template into plain data that a bare dialog can be built
 * from, so the two show the same controls. MainWindow walks the template's items, ControlOf
 * converts each one, and drop-down lists also get their labels from the chord catalogue.
 */
#include "bench/startup/MainWindowControls.h"

#include "chords/ChordCatalogue.h"
#include "framework/WindowStyles.h"
#include "res/ChordListControls.h"
#include "res/DialogTemplates.h"

namespace {

// A kind without a case of its own leaves the switch and becomes a Label, as Static does.
BareKind KindOf(const DialogItemTemplate& item)
{
    switch (item.kind) {
    case ControlKind::ComboBox:
        return BareKind::DropDownList;
    case ControlKind::Edit:
        return BareKind::ReadOnlyBox;
    case ControlKind::Button:
        return BareKind::PushButton;
    case ControlKind::Static:
        break;
    }
    return BareKind::Label;
}

// The labels the program's list `listControl` shows, in its order.
std::vector<std::string> LabelsOfList(int listControl)
{
    std::vector<std::string> labels;
    const ChordListControls* controls = FindChordListByListControl(listControl);
    // A combo box that is no chord list, or whose letter the catalogue lacks, ends up with no
    // labels.
    const ChordList* list = controls ? ChordCatalogue::Get().FindByLetter(controls->letter) : nullptr;
    if (list == nullptr)
        return labels;
    for (const ChordItem& item : list->items)
        labels.push_back(item.label);
    return labels;
}

BareControl ControlOf(const DialogItemTemplate& item)
{
    BareControl control;
    control.kind = KindOf(item);
    control.id = item.id;
    control.x = item.x;
    control.y = item.y;
    control.cx = item.cx;
    control.cy = item.cy;
    control.text = std::string(item.text);
    // The button type is a number in the low style bits, not a flag: BS_AUTOCHECKBOX (3) contains
    // the bit of BS_DEFPUSHBUTTON (1), hence the mask and the comparison. Other control classes
    // give these bits other meanings, hence the kind test.
    control.defaultButton =
        control.kind == BareKind::PushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    control.border = (item.style & WS_BORDER) != 0;
    if (control.kind == BareKind::DropDownList)
        control.items = LabelsOfList(item.id);
    return control;
}

}  // namespace

BareWindow MainWindow()
{
    const DialogTemplate& tmpl = MainDialogTemplate();
    BareWindow window{
        std::string(tmpl.caption), std::string(tmpl.fontName), tmpl.pointSize, tmpl.cx, tmpl.cy, {}};
    // Template order is kept, since dialogs take their tab order from the order of creation.
    for (const DialogItemTemplate& item : tmpl.items)
        window.controls.push_back(ControlOf(item));
    return window;
}
