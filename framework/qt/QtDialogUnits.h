#pragma once

// Dialog units that fit the running style: the font alone gives units in
// which a style with taller lists or wider button margins (GNOME's Adwaita,
// say) would make controls overlap their neighbours. The units grow until
// every control of the template fits the room its template gives it, so the
// window keeps its proportions and grows with the style and the font.

#include "framework/DialogTemplate.h"
#include "framework/qt/QtDialogWindow.h"

#include <cstdint>
#include <span>

// How tall a closed drop-down list is, in dialog units: its template height
// includes the dropped-down part, and a closed list is as tall as the edit
// boxes that share its row.
inline constexpr int kClosedListHeight = 12;

// `fontUnits`, widened and heightened where a control of `tmpl` would not fit
// its place in them under the application's style and font. The template does
// not know a drop-down list's items: `dialogInit`, the dialog's initial data,
// adds them, and each list is made wide enough to show its widest item whole.
DialogBaseUnits FitUnitsToTemplate(const DialogTemplate& tmpl, std::span<const std::uint8_t> dialogInit,
                                   DialogBaseUnits fontUnits);
