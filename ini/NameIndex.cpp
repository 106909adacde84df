#include "ini/NameIndex.h"

#include <algorithm>
#include <cstring>

namespace {

// A table this large (in bytes) no longer stays in the processor's caches.
constexpr std::size_t kLargeTable = std::size_t{1} << 20;

}  // namespace

std::uint32_t NameIndex::HashOf(std::string_view name)
{
    // Names are short: mixing eight bytes at a time costs a few multiplications
    // where a byte-wise hash would cost one or two per byte.
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = name.size() * kMix;
    while (name.size() >= 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data(), 8);
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 29;
        name.remove_prefix(8);
    }
    if (!name.empty()) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data(), name.size());
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 29;
    }
    // The table uses the low bits: fold the well-mixed high bits into them.
    hash *= kMix;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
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
        m_slots[m_freeSlot] = Slot{m_freeHash, position};
    ++m_count;
}

void NameIndex::Prefetch(std::uint32_t hash) const
{
#if defined(__GNUC__)
    if (m_slots.size() * sizeof(Slot) >= kLargeTable)
        __builtin_prefetch(&m_slots[HomeOf(hash)]);
#else
    static_cast<void>(hash);
#endif
}

void NameIndex::Grow(std::size_t capacity)
{
    decltype(m_slots) old(capacity, Slot{0, -1});
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.position >= 0)
            Place(slot);
}

void NameIndex::Place(const Slot& slot)
{
    std::size_t i = HomeOf(slot.hash);
    while (m_slots[i].position >= 0)
        i = NextOf(i);
    m_slots[i] = slot;
}
