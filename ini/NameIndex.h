#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A hash index from a name to its position in a list of names that only grows.
// It holds positions, not copies of the names, so it costs a few bytes per name;
// every lookup compares against the list itself, so an answer is always the one
// a front-to-back scan of the list would give. A list of at most four names
// is simply scanned, so a small section costs no table at all.
class NameIndex {
public:
    // The position of `name` in `names`, or -1. `names` must be the list that
    // every FindOrAppend call was given.
    int Find(const std::vector<std::string>& names, std::string_view name) const;

    // Where FindOrAppend found or put a name.
    struct Placement {
        int position;
        bool appended;  // the name was missing and now ends `names`
    };

    // The position of `name` in `names`; when it is missing, appends it to
    // `names`, calls `appendInStep()`, which grows the lists kept in step with
    // `names` by one element each, and records it. One hash and one probe
    // either way. `hash` is HashOf(name), which the caller may have
    // needed already.
    template <class AppendInStep>
    Placement FindOrAppend(std::vector<std::string>& names, std::string_view name, std::uint32_t hash,
                           AppendInStep&& appendInStep);

    // A hint that the name of this hash will soon be looked up: in a table too
    // large for the caches, starts fetching the slot where its probe begins.
    void Prefetch(std::uint32_t hash) const;

    static std::uint32_t HashOf(std::string_view name);

private:
    struct Slot {
        std::uint32_t hash;
        std::int32_t position;  // -1 marks an empty slot
    };

    // Gets the slot table's memory from PlatformAllocateTable, so that a large
    // table is backed by huge pages.
    template <class T>
    struct TableAllocator {
        using value_type = T;
        TableAllocator() = default;
        template <class U>
        TableAllocator(const TableAllocator<U>&)
        {}
        T* allocate(std::size_t count);
        void deallocate(T* table, std::size_t count);
        friend bool operator==(const TableAllocator&, const TableAllocator&) { return true; }
    };

    // FindOrAppend's two halves. FindToAdd is Find for a name that is to be
    // added when it is missing: -1 means the index has made room for it and
    // remembers where it goes, so that AddFound records it without hashing or
    // probing again. In between, the name is appended to `names` and nothing
    // else may touch the index.
    int FindToAdd(const std::vector<std::string>& names, std::string_view name, std::uint32_t hash);
    // Records `position` for the name that the last FindToAdd did not find.
    void AddFound(int position);

    // The position of `name` among the first m_count names, compared one by one.
    int Scan(const std::vector<std::string>& names, std::string_view name) const;
    // The slot that holds `name`, or the empty slot where it would go.
    std::size_t Probe(const std::vector<std::string>& names, std::string_view name, std::uint32_t hash) const;
    // The first table, made once a section has more names than a scan suits.
    void MakeTable(const std::vector<std::string>& names);
    void Grow(std::size_t capacity);
    void Place(const Slot& slot);  // into the first free slot of its probe run

    // Open addressing, linear probing; size a power of two. Empty while the
    // names are few enough to be scanned.
    std::vector<Slot, TableAllocator<Slot>> m_slots;
    std::size_t m_count = 0;     // names recorded
    std::size_t m_freeSlot = 0;  // where the name that FindToAdd missed goes
    std::uint32_t m_freeHash = 0;
};

template <class AppendInStep>
NameIndex::Placement NameIndex::FindOrAppend(std::vector<std::string>& names, std::string_view name,
                                             std::uint32_t hash, AppendInStep&& appendInStep)
{
    const int found = FindToAdd(names, name, hash);
    if (found != -1)
        return {found, false};
    names.emplace_back(name);
    appendInStep();
    const int added = static_cast<int>(names.size()) - 1;
    AddFound(added);
    return {added, true};
}
