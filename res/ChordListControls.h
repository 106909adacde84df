#pragma once

// Which controls of the main dialog show each chord list. The one place that
// ties a list's letter to its controls: the dialog template, the lists'
// initial data and the dialog's bindings all take the numbers from here.

#include "res/ResourceIds.h"

#include <span>

struct ChordListControls {
    char letter = 0;  // 'A' to 'G', as the chord catalogue names the list
    int list = 0;     // the drop-down list
    int tabBox = 0;   // the read-only box beside it that shows the tab
};

// In letter order A to G.
inline constexpr ChordListControls kChordListControls[] = {
    {'A', IDC_LIST_A, IDC_TAB_A}, {'B', IDC_LIST_B, IDC_TAB_B}, {'C', IDC_LIST_C, IDC_TAB_C},
    {'D', IDC_LIST_D, IDC_TAB_D}, {'E', IDC_LIST_E, IDC_TAB_E}, {'F', IDC_LIST_F, IDC_TAB_F},
    {'G', IDC_LIST_G, IDC_TAB_G},
};

// The first list whose controls satisfy `matches`, or null.
template <typename Predicate>
constexpr const ChordListControls* FindChordList(Predicate matches)
{
    for (const ChordListControls& controls : kChordListControls) {
        if (matches(controls)) {
            return &controls;
        }
    }
    return nullptr;
}

// The controls of list `letter`, or null.
constexpr const ChordListControls* FindChordListControls(char letter)
{
    return FindChordList([letter](const ChordListControls& c) { return c.letter == letter; });
}

// The list whose drop-down is control `listControl`, or null.
constexpr const ChordListControls* FindChordListByListControl(int listControl)
{
    return FindChordList([listControl](const ChordListControls& c) { return c.list == listControl; });
}

// The list whose tab box is control `tabBox`, or null.
constexpr const ChordListControls* FindChordListByTabBox(int tabBox)
{
    return FindChordList([tabBox](const ChordListControls& c) { return c.tabBox == tabBox; });
}
