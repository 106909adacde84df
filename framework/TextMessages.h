#pragma once

// The text that window messages carry as the framework passes them: bytes,
// NUL-ended, through the message parameters. Every backend reads and answers
// them the same way.

#include "framework/AfxNamespace.h"
#include "framework/WinTypes.h"

#include <string>

namespace afx {

// The text a message carries in `lParam` (WM_SETTEXT, CB_ADDSTRING); null is
// the empty text.
const char* TextParameter(LPARAM lParam);

// WM_GETTEXT's answer: copies as much of `bytes` as fits in the `size` bytes
// at `buffer`, with a final NUL, and returns how many it copied.
LRESULT CopyText(const std::string& bytes, WPARAM size, LPARAM buffer);

}  // namespace afx
