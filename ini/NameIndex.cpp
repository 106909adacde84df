#include "ini/NameIndex.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <random>

namespace {

// A table this large (in bytes) no longer stays in the processor's caches.
constexpr std::size_t kLargeTable = std::size_t{1} << 20;

}  // namespace

namespace {

std::uint64_t Word8(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

std::uint64_t Word4(const char* bytes)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// The last 1 to 8 bytes of a name as one word. Fixed-size reads that may
// overlap: a copy of a varying size would cost a call or a loop of its own.
std::uint64_t TailWord(const char* name, std::size_t size, std::size_t left)
{
    if (size >= 8)
        return Word8(name + size - 8);  // overlaps bytes mixed already: no matter
    const char* tail = name + size - left;
    if (left >= 4)
        return Word4(tail) | Word4(tail + left - 4) << 32;
    const auto byte = [tail](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(tail[i])}; };
    return byte(0) | byte(left / 2) << 8 | byte(left - 1) << 16;
}

#if defined(__GNUC__)
#define FRETLORE_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define FRETLORE_ALWAYS_INLINE inline
#endif

FRETLORE_ALWAYS_INLINE std::uint32_t SeededHash(std::string_view name, std::uint64_t seed)
{
    // Names are short: mixing eight bytes at a time costs a few multiplications
    // where a byte-wise hash would cost one or two per byte. The seed and the
    // length are mixed in first, so names that read alike in their
    // overlapping words still differ.
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
    const auto mix = [](std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * kMix;
        return hash ^ (hash >> 29);
    };
    std::uint64_t hash = (name.size() ^ seed) * kMix;
    std::size_t left = name.size();
    const char* bytes = name.data();
    for (; left > 8; left -= 8, bytes += 8)
        hash = mix(hash, Word8(bytes));
    if (left > 0)
        hash = mix(hash, TailWord(name.data(), name.size(), left));
    // A last multiplication, and both halves of its product in the result:
    // the table takes the result's high bits.
    hash *= kMix;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

std::uint32_t NameIndex::HashOf(std::string_view name)
{
    return SeededHash(name, 0);
}

std::uint32_t NameIndex::HashOf(std::string_view name, std::uint64_t seed)
{
    return SeededHash(name, seed);
}

std::uint64_t NameIndex::NewSeed()
{
    static std::atomic<std::uint64_t> calls{0};
    int local = 0;  // where the stack lies: random from run to run on most systems
    auto bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    bits ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&local)) << 16;
    bits ^= calls.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15u;
    try {
        std::random_device device;
        bits ^= (std::uint64_t{device()} << 32) | device();
    } catch (const std::exception&) {
        // No source of random numbers here: the clock and the stack must do.
    }
    return bits | 1;  // 0 is the hash without a seed
}

void NameIndex::MakeRoomForOne()
{
    // Growing before the name is added means AddFound cannot fail.
    if (!Holds(m_slots.size(), m_count + 1))
        Grow(std::max(CapacityFor(m_count + 1), m_slots.size() * 2));  // doubling: few regrowths
}

std::size_t NameIndex::CapacityFor(std::size_t count)
{
    // The fewest slots that hold `count` names, rounded up to a whole cache
    // line of them.
    constexpr std::size_t kLine = 64 / sizeof(Slot);
    const std::size_t fewest = (count * 4 + 2) / 3;
    return std::max(name_index_detail::kFirstCapacity, (fewest + kLine - 1) / kLine * kLine);
}

bool NameIndex::Holds(std::size_t capacity, std::size_t count)
{
    // Three quarters full at most: probe runs stay a few slots long, and the
    // many small sections of a file pay half the table that "half full" costs
    // for some of their counts (16 slots for 10 names, not 32).
    return count * 4 <= capacity * 3;
}

void NameIndex::AddFound(int position)
{
    if (!m_slots.empty())
        m_slots[m_freeSlot] = Slot{m_freeHash, static_cast<std::uint32_t>(position) + 1};
    ++m_count;
}

void NameIndex::Prefetch(std::uint32_t hash) const
{
#if defined(__GNUC__)
    // A seeded index would need the name's own hash: the hint is skipped.
    if (m_seed == 0 && m_slots.size() * sizeof(Slot) >= kLargeTable)
        __builtin_prefetch(&m_slots[HomeOf(hash)]);
#else
    static_cast<void>(hash);
#endif
}

void NameIndex::Grow(std::size_t capacity)
{
    decltype(m_slots) old(capacity);
    old.swap(m_slots);
    FRETLORE_INI_COST(slotsTouched, old.size());
    for (const Slot& slot : old)
        if (slot.held != 0)
            Place(slot);
}

void NameIndex::Place(const Slot& slot)
{
    std::size_t i = HomeOf(slot.hash);
    FRETLORE_INI_COST(slotsTouched, 1);
    while (m_slots[i].held != 0) {
        FRETLORE_INI_COST(slotsTouched, 1);
        i = NextOf(i);
    }
    m_slots[i] = slot;
}
