#include "ini/NameIndex.h"

#include "ini/PlatformFile.h"

#include <functional>

namespace {

constexpr std::size_t kFirstCapacity = 16;

}  // namespace

template <class T>
T* NameIndex::TableAllocator<T>::allocate(std::size_t count)
{
    return static_cast<T*>(PlatformAllocateTable(count * sizeof(T)));
}

template <class T>
void NameIndex::TableAllocator<T>::deallocate(T* table, std::size_t count)
{
    PlatformFreeTable(table, count * sizeof(T));
}

// Every file that holds an index uses this one instance.
template struct NameIndex::TableAllocator<NameIndex::Slot>;

std::uint32_t NameIndex::HashOf(std::string_view name)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

int NameIndex::Find(const std::vector<std::string>& names, std::string_view name) const
{
    if (m_slots.empty())
        return -1;
    const std::uint32_t hash = HashOf(name);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.position < 0)
            return -1;
        if (slot.hash == hash && names[static_cast<std::size_t>(slot.position)] == name)
            return slot.position;
    }
}

void NameIndex::Add(const std::vector<std::string>& names, int position)
{
    // Keep the table at most half full, so probe runs stay short.
    if ((m_count + 1) * 2 > m_slots.size())
        Grow(m_slots.empty() ? kFirstCapacity : m_slots.size() * 2);

    const std::uint32_t hash = HashOf(names[static_cast<std::size_t>(position)]);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].position >= 0)
        i = (i + 1) & mask;
    m_slots[i] = Slot{hash, position};
    ++m_count;
}

void NameIndex::Grow(std::size_t capacity)
{
    decltype(m_slots) old(capacity, Slot{0, -1});
    old.swap(m_slots);
    const std::size_t mask = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.position < 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].position >= 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}
