#pragma once

// A dialog template as the bytes of a Windows dialog resource: what the
// resource compiler would put into the executable, and what
// CreateDialogIndirectParam takes. Standard library only, so the resource
// generator on the build machine writes the very bytes the backend uses.

#include "framework/AfxNamespace.h"
#include "framework/DialogTemplate.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace afx {

// The classic layout (DLGTEMPLATE, DLGITEMTEMPLATE) when `tmpl.extended` is
// false, otherwise the extended one (DLGTEMPLATEEX, DLGITEMTEMPLATEEX); little
// endian, every item on a 4-byte boundary from the start. Texts are UTF-16,
// read from our bytes as UTF-8 when valid, otherwise as Windows-1252. The font
// block is there exactly when the style has DS_SETFONT. A picture (SS_BITMAP)
// names its bitmap by number instead of a text. No menu, no window class, no
// help numbers, no creation data. A control without a number is 0xFFFF in the
// classic form and -1 in the extended one's 32 bits, as a resource compiler
// writes it.
std::vector<std::uint8_t> DialogResourceBytes(const DialogTemplate& tmpl);

// `bytes` as UTF-16 code units by the display rule (UTF-8 when valid, else
// Windows-1252), without a terminating zero.
std::u16string DisplayUtf16(std::string_view bytes);

}  // namespace afx
