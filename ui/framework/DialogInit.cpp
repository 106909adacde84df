/*
 * Walks a block of dialog records from front to back, checking that each part is there before
 * reading it, and hands the texts to a callback.
 */
#include "ui/framework/DialogInit.h"

namespace afx {

namespace {

inline constexpr UINT LB_ADDSTRING = 0x0180;

std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> data, std::size_t at, int bytes)
{
    // Goes from the highest byte down, so the bytes 03 04 give 0x0403 whatever the machine's own
    // byte order.
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | data[at + static_cast<std::size_t>(i)];
    }
    return value;
}

}  // namespace

bool ForEachDlgInitRecord(std::span<const std::uint8_t> data,
                          const std::function<void(int, UINT, std::string_view)>& apply)
{
    std::size_t at = 0;
    for (;;) {
        // `at` never passes the end, so this unsigned subtraction cannot wrap.
        if (data.size() - at < 2) {
            return false;  // no closing 0
        }
        const auto control = static_cast<int>(ReadLittleEndian(data, at, 2));
        at += 2;
        if (control == 0) {
            return true;
        }
        if (data.size() - at < 6) {
            return false;
        }
        const auto message = static_cast<WORD>(ReadLittleEndian(data, at, 2));
        const std::uint32_t length = ReadLittleEndian(data, at + 2, 4);
        at += 6;
        // Compared with what is left rather than by adding to `at`, which a huge length could
        // overflow.
        if (length == 0 || length > data.size() - at) {
            return false;
        }
        const auto* text = reinterpret_cast<const char*>(data.data() + at);
        const std::string_view withNul(text, length);
        // The first NUL must be the last byte: "Am7" has length 4 and its NUL at 3. A text without
        // one fails too.
        if (withNul.find('\0') != length - 1) {
            return false;
        }
        at += length;
        const std::string_view value = withNul.substr(0, length - 1);
        if (message == kDlgInitComboAddString) {
            apply(control, CB_ADDSTRING, value);
        } else if (message == kDlgInitListAddString) {
            apply(control, LB_ADDSTRING, value);
        }
    }
}

}  // namespace afx
