/*
 * Turns the catalogue's labels into the dialog's byte records and reads such bytes back. The
 * writer appends each value low byte first, and the parser moves one offset forward, checking how
 * many bytes remain before it reads. Control number 0 marks the end, so no list may use it as its
 * own number.
 */
#include "chords/ListInitialData.h"

namespace {

void PutU16(std::vector<std::uint8_t>& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// The caller must have checked that `size` bytes exist at `at`, and `size` may be at most 4. The
// bytes 03 04 give 0x0403.
std::uint32_t GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

}  // namespace

std::vector<std::uint8_t> BuildListInitialData(const ChordCatalogue& catalogue)
{
    std::vector<std::uint8_t> bytes;
    for (const ChordList& list : catalogue.Lists()) {
        for (const ChordItem& item : list.items) {
            PutU16(bytes, list.listControl);
            PutU16(bytes, kInitialDataAddString);
            // The length counts the NUL: "Am" is written as 3, and its record takes 2 + 2 + 4 + 3
            // = 11 bytes.
            PutU32(bytes, static_cast<std::uint32_t>(item.label.size() + 1));
            bytes.insert(bytes.end(), item.label.begin(), item.label.end());
            bytes.push_back(0);
        }
    }
    PutU16(bytes, 0);
    return bytes;
}

std::optional<std::vector<InitialDataRecord>> ParseListInitialData(std::span<const std::uint8_t> bytes)
{
    std::vector<InitialDataRecord> records;
    std::size_t at = 0;
    for (;;) {
        // `at` never passes the end, so this subtraction cannot wrap.
        if (bytes.size() - at < 2)
            return std::nullopt;  // no terminator
        InitialDataRecord record;
        record.control = static_cast<std::uint16_t>(GetLittleEndian(bytes, at, 2));
        at += 2;
        // Bytes after the terminator are not looked at.
        if (record.control == 0)
            return records;
        if (bytes.size() - at < 6)
            return std::nullopt;
        record.message = static_cast<std::uint16_t>(GetLittleEndian(bytes, at, 2));
        const std::uint32_t length = GetLittleEndian(bytes, at + 2, 4);
        at += 6;
        // Rejecting 0 here keeps `length - 1` below from wrapping, and the size test keeps subspan
        // within the bytes.
        if (length == 0 || bytes.size() - at < length)
            return std::nullopt;
        const std::span<const std::uint8_t> text = bytes.subspan(at, length);
        for (std::size_t i = 0; i + 1 < length; ++i) {
            if (text[i] == 0)
                return std::nullopt;
        }
        if (text[length - 1] != 0)
            return std::nullopt;
        record.text.assign(text.begin(), text.end() - 1);
        at += length;
        records.push_back(std::move(record));
    }
}
