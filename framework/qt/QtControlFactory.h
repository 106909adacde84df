#pragma once

// Chooses the kind of control for a template item and makes it.

#include "framework/qt/QtControl.h"

#include <memory>

// The control for `item`, its widget a child of the site's dialog; null for
// an item of no kind we know.
std::unique_ptr<QtControl> CreateQtControl(const QtControlSite& site, const DialogItemTemplate& item);
