#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The first `wanted` byte among the `size` bytes at `text`, or nullptr, as
// memchr gives it. The lines and names of a settings file are short: their
// first bytes are searched eight at a time in registers, which finds a line
// feed or an "=" sooner than a call of memchr would; memchr takes the rest.
inline const char* FindByte(const char* text, std::size_t size, char wanted)
{
    constexpr std::size_t kInRegisters = 64;
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t pattern = kOnes * static_cast<unsigned char>(wanted);
        const std::size_t words = size < kInRegisters ? size : kInRegisters;
        for (; at + 8 <= words; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + at, 8);
            word ^= pattern;  // a byte that was `wanted` is now zero
            // The lowest high bit set marks the first zero byte exactly.
            const std::uint64_t zeros = (word - kOnes) & ~word & kHighs;
            if (zeros != 0)
                return text + at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
        }
    }
    if (at == size)
        return nullptr;
    return static_cast<const char*>(std::memchr(text + at, wanted, size - at));
}

// Whether `a` and `b` hold the same bytes, as `a == b` tells. Names are short:
// up to 16 bytes they are compared as two words that may overlap, in a few
// instructions where a call of memcmp takes dozens. A lookup in a large store
// waits for its cache misses, and the fewer instructions lie between them,
// the more of the next lookup the processor starts meanwhile.
inline bool SameBytes(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const auto word8 = [](const char* bytes) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        return word;
    };
    const auto word4 = [](const char* bytes) {
        std::uint32_t word;
        std::memcpy(&word, bytes, 4);
        return word;
    };
    const char* x = a.data();
    const char* y = b.data();
    if (size >= 8 && size <= 16)
        return ((word8(x) ^ word8(y)) | (word8(x + size - 8) ^ word8(y + size - 8))) == 0;
    if (size >= 4 && size < 8)
        return ((word4(x) ^ word4(y)) | (word4(x + size - 4) ^ word4(y + size - 4))) == 0;
    return size == 0 || std::memcmp(x, y, size) == 0;
}
