#pragma once

// The dialog's initial data: little-endian records of a 16-bit control
// number, a 16-bit message, a 32-bit length counting the final NUL and the
// NUL-ended text, closed by a 16-bit 0.

#include "ui/framework/AfxNamespace.h"
#include "ui/framework/WinTypes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace afx {

// The message numbers the records carry for "add a string" (from the 16-bit
// era of the format), and what they mean today.
inline constexpr WORD kDlgInitComboAddString = 0x0403;
inline constexpr WORD kDlgInitListAddString = 0x0401;

// Calls `apply(control, message, text)` for each record in order, the
// message already translated (kDlgInitComboAddString becomes CB_ADDSTRING).
// Records with a message it does not know are skipped. False when the data
// ends before its closing 0, or a record is cut short or its text does not
// end in its only NUL; the records before the fault are applied.
bool ForEachDlgInitRecord(std::span<const std::uint8_t> data,
                          const std::function<void(int, UINT, std::string_view)>& apply);

}  // namespace afx
