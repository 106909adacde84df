#pragma once

// Layout rules the backends apply beyond the template's own dialog units.

#include "framework/DialogTemplate.h"

#include <cstddef>
#include <vector>

namespace afx {

// A caption and the drop-down list it names, by their places in the
// template's items.
struct ListCaption {
    std::size_t caption = 0;
    std::size_t list = 0;
};

// The one-line text labels that caption a drop-down list: the list is the
// nearest control to the label's right, and the label's middle lies within
// the list's closed field. A backend stands such a caption's text on the
// baseline of the list's text, which whole dialog units can only come near.
std::vector<ListCaption> FindListCaptions(const DialogTemplate& tmpl);

}  // namespace afx
