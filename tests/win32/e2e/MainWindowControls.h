#pragma once

// The main window's control numbers, as a user's tools see them: each chord
// list with its tab box, then the version and author boxes.

struct ListControls {
    char letter;
    int list;
    int tabBox;
};
constexpr ListControls kLists[] = {
    {'A', 1003, 1009}, {'B', 1002, 1010}, {'C', 1004, 1011}, {'D', 1005, 1012},
    {'E', 1006, 1013}, {'F', 1007, 1014}, {'G', 1008, 1015},
};
constexpr int kVersionBox = 1019;
constexpr int kAuthorBox = 1020;
