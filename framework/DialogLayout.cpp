#include "framework/DialogLayout.h"

#include "framework/WindowStyles.h"

#include <optional>

namespace afx {

namespace {

// The height of a closed drop-down list's field, in dialog units: a
// template gives the dropped-down height instead.
constexpr int kClosedListHeight = 12;

bool IsOneLineLabel(const DialogItemTemplate& item)
{
    const std::uint32_t type = item.style & SS_TYPEMASK;
    return item.kind == ControlKind::Static && (type == SS_LEFT || type == SS_RIGHT || type == SS_CENTER) &&
           item.text.find('\n') == std::string_view::npos && item.cy < kClosedListHeight;
}

}  // namespace

std::vector<ListCaption> FindListCaptions(const DialogTemplate& tmpl)
{
    std::vector<ListCaption> captions;
    for (std::size_t c = 0; c < tmpl.items.size(); ++c) {
        const DialogItemTemplate& label = tmpl.items[c];
        if (!IsOneLineLabel(label)) {
            continue;
        }
        const int middle2 = 2 * label.y + label.cy;  // twice the middle, to stay in whole units
        const int right = label.x + label.cx;
        // The nearest control to the right on the label's row.
        std::optional<std::size_t> nearest;
        for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
            const DialogItemTemplate& other = tmpl.items[i];
            const int height = other.kind == ControlKind::ComboBox ? kClosedListHeight : other.cy;
            const bool onTheRow = middle2 >= 2 * other.y && middle2 <= 2 * (other.y + height);
            if (i == c || other.x < right || !onTheRow) {
                continue;
            }
            if (!nearest || other.x < tmpl.items[*nearest].x) {
                nearest = i;
            }
        }
        if (nearest && tmpl.items[*nearest].kind == ControlKind::ComboBox) {
            captions.push_back({c, *nearest});
        }
    }
    return captions;
}

}  // namespace afx
