#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian fields of a file held in memory; reading past the end gives 0
// so that a short file fails the comparisons instead of crashing the test.
inline std::uint32_t ReadU8(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return offset < bytes.size() ? bytes[offset] : 0;
}

inline std::uint32_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return ReadU8(bytes, offset) | ReadU8(bytes, offset + 1) << 8;
}

inline std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return ReadU16(bytes, offset) | ReadU16(bytes, offset + 2) << 16;
}

inline std::int32_t ReadI32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::int32_t>(ReadU32(bytes, offset));
}
