#pragma once

// A picture (SS_BITMAP): the template's bitmap filling the control's place, with a sunken
// edge under SS_SUNKEN.

#include "framework/qt/QtStaticControl.h"

class QtPictureControl : public QtStaticControl {
public:
    QtPictureControl(const QtControlSite& site, const DialogItemTemplate& item);
};
