#pragma once

// A dialog template as data: the window and its controls, placed in dialog
// units. Backends build their windows from it; the Win32 backend can turn it
// into a real dialog resource, other toolkits lay widgets out from it.

#include "framework/AfxNamespace.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace afx {

// The predefined control classes a template can name.
enum class ControlKind : std::uint8_t {
    Button,  // push buttons and group boxes
    Edit,
    Static,    // labels and pictures
    ComboBox,  // drop-down lists
};

// The 16-bit number of a control that has no number of its own.
inline constexpr int kNoControlNumber = 0xFFFF;

struct DialogItemTemplate {
    int id = kNoControlNumber;
    ControlKind kind = ControlKind::Static;
    std::uint32_t style = 0;  // WS_CHILD and WS_VISIBLE included
    std::uint32_t exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string_view text;            // the initial text; line feeds part lines
    int imageId = 0;                  // the bitmap a picture shows (SS_BITMAP), else 0
    std::string_view accessibleName;  // what a screen reader calls the control
};

struct DialogTemplate {
    int id = 0;
    bool extended = false;  // the extended template form, with weight, italic, charset
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string_view caption;
    // The font of the dialog and its controls, written when the style has
    // DS_SETFONT; unless a template names its own, the usual dialog font.
    std::string_view fontName = "MS Sans Serif";
    int pointSize = 8;
    int weight = 0;  // FW_DONTCARE
    bool italic = false;
    int charset = 1;  // DEFAULT_CHARSET; the classic form has no charset
    std::uint16_t language = 0;
    std::span<const DialogItemTemplate> items;

    // The control numbered `controlId`, or null.
    constexpr const DialogItemTemplate* FindItem(int controlId) const
    {
        for (const DialogItemTemplate& item : items) {
            if (item.id == controlId) {
                return &item;
            }
        }
        return nullptr;
    }
};

}  // namespace afx
