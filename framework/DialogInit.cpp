/*
 * Converts between the packed bytes and records one byte at a time, so neither the machine's byte
 * order nor alignment matters. The reader moves one offset forward, checks the bytes left before
 * it reads, and hands over a record before looking at the next, so a false result can follow
 * visits already made.
 */
#include "framework/DialogInit.h"

namespace afx {

namespace {

// The caller checks beforehand that `bytes` bytes exist at `at`. Bytes 03 04 give 0x04, then
// 0x0403.
std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> data, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | data[at + static_cast<std::size_t>(i)];
    }
    return value;
}

void WriteLittleEndian(std::vector<std::uint8_t>& data, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        data.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

bool ForEachDlgInitRecord(std::span<const std::uint8_t> data,
                          const std::function<void(const DlgInitRecord&)>& visit)
{
    std::size_t at = 0;
    for (;;) {
        if (data.size() - at < 2) {
            return false;  // no closing 0
        }
        DlgInitRecord record;
        record.control = static_cast<WORD>(ReadLittleEndian(data, at, 2));
        at += 2;
        if (record.control == 0) {
            return true;
        }
        if (data.size() - at < 6) {
            return false;
        }
        record.message = static_cast<WORD>(ReadLittleEndian(data, at, 2));
        const std::uint32_t length = ReadLittleEndian(data, at + 2, 4);
        at += 6;
        // Comparing with what is left avoids an overflowing `at + length`; refusing 0 keeps
        // `length - 1` below from wrapping.
        if (length == 0 || length > data.size() - at) {
            return false;
        }
        const std::string_view withNul(reinterpret_cast<const char*>(data.data() + at), length);
        // The first NUL must be the last byte, so one test catches both a missing and an early
        // one.
        if (withNul.find('\0') != length - 1) {
            return false;
        }
        at += length;
        // The view points into `data` and lives no longer than that buffer.
        record.text = withNul.substr(0, length - 1);
        visit(record);
    }
}

std::vector<std::uint8_t> WriteDlgInit(std::span<const DlgInitRecord> records)
{
    std::vector<std::uint8_t> data;
    for (const DlgInitRecord& record : records) {
        WriteLittleEndian(data, record.control, 2);
        WriteLittleEndian(data, record.message, 2);
        // "abc" is stored with length 4, an empty text with 1.
        WriteLittleEndian(data, static_cast<std::uint32_t>(record.text.size() + 1), 4);
        data.insert(data.end(), record.text.begin(), record.text.end());
        data.push_back(0);
    }
    WriteLittleEndian(data, 0, 2);
    return data;
}

std::optional<UINT> DlgInitWindowMessage(WORD message)
{
    if (message == kDlgInitAddString) {
        return CB_ADDSTRING;
    }
    return std::nullopt;
}

}  // namespace afx
