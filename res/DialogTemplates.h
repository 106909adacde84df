#pragma once

// The program's dialog templates, in dialog units.

#include "framework/DialogTemplate.h"

// Dialog 102: the main window with its seven chord lists and nine boxes.
const DialogTemplate& MainDialogTemplate();
// Dialog 100: the About box.
const DialogTemplate& AboutDialogTemplate();
// Dialog 140: the chord diagram window beside the main window.
const DialogTemplate& DiagramDialogTemplate();
// The template numbered `id`, or null.
const DialogTemplate* FindDialogTemplate(int id);
