#pragma once

// What a screen reader learns of our dialogs, beyond what Qt tells it by
// itself: a dialog is a dialog named by its caption, with its system menu
// among its children while it is open and opened by its ShowMenu action; a
// drop-down list is named by its name and has its selected item as its
// value, and an item a reader selects in the dropped list is picked; labels that only decorate stay out
// of the reader's way, and a label beside a list or box labels it.

class QLabel;
class QWidget;
class QtDialogWindow;

// Teaches Qt's accessibility layer the interfaces above; once is enough.
void InstallDialogAccessibility();

// Marks `label` as decoration (say, an arrow drawn in text), which a screen
// reader skips, when its text has no letter or digit to say; a label with no
// text yet is none.
void MarkDecoration(QLabel& label);

// Makes each label of `dialog` that sits just left of a list or box, level
// with it, that control's label, and tells readers when the dialog's system
// menu comes and goes.
void DescribeToScreenReaders(QtDialogWindow& dialog);
