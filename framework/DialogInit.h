#pragma once

// The dialog's initial data: little-endian records of a 16-bit control
// number, a 16-bit message, a 32-bit length counting the final NUL and the
// NUL-ended text, closed by a 16-bit 0. Its one reader and its one writer:
// the resources write the data, the dialog reads it as it opens.

#include "framework/AfxNamespace.h"
#include "framework/WinTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace afx {

// The message of a record that adds its text to a drop-down list (the number
// comes from the 16-bit era of the format; today's message is CB_ADDSTRING).
inline constexpr WORD kDlgInitAddString = 0x0403;

// One record; `text` without its final NUL.
struct DlgInitRecord {
    WORD control = 0;
    WORD message = 0;
    std::string_view text;
};

// Calls `visit` for each record in order, whatever its message. False when
// the data ends before its closing 0, or a record is cut short, has a length
// of 0 or a text that does not end in its only NUL; the records before the
// fault are visited.
bool ForEachDlgInitRecord(std::span<const std::uint8_t> data,
                          const std::function<void(const DlgInitRecord&)>& visit);

// The data of `records`, in their order, closed by its 0. A text must hold no
// NUL: the reader would refuse it.
std::vector<std::uint8_t> WriteDlgInit(std::span<const DlgInitRecord> records);

// The window message that applies a record: CB_ADDSTRING for
// kDlgInitAddString, none for any other message (the framework has no other
// control kind that takes initial data), so such a record is skipped.
std::optional<UINT> DlgInitWindowMessage(WORD message);

}  // namespace afx
