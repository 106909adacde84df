#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
