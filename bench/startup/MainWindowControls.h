#pragma once

// The main window's controls as a program without our dialog framework needs
// them: kind, place in dialog units, text, and the labels a chord list shows.
// Taken from the program's own template and catalogue, so a bare dialog has
// exactly the controls of the real one. Standard library only, so that a
// source that includes <windows.h> can use it too.

#include <string>
#include <vector>

enum class BareKind { DropDownList, ReadOnlyBox, PushButton, Label };

struct BareControl {
    BareKind kind = BareKind::Label;
    int id = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string text;
    bool defaultButton = false;
    bool border = false;             // the tab boxes have one, the version and author boxes not
    std::vector<std::string> items;  // a drop-down list's labels, in order
};

struct BareWindow {
    std::string caption;
    std::string fontName;
    int pointSize = 0;
    int cx = 0;
    int cy = 0;
    std::vector<BareControl> controls;
};

BareWindow MainWindow();
