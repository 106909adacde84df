#pragma once

// The program's two dialog templates, in dialog units.

#include "ui/framework/DialogTemplate.h"

// Dialog 102: the main window with its seven chord lists and nine boxes.
const DialogTemplate& MainDialogTemplate();
// Dialog 100: the About box.
const DialogTemplate& AboutDialogTemplate();
// The template numbered `id`, or null.
const DialogTemplate* FindDialogTemplate(int id);
