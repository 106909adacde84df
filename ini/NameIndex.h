#pragma once

#include "ini/LargeTableAllocator.h"
#include "ini/LoadCost.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// A hash index from a name to its position in a list of names that only grows
// (a std::vector<std::string>, or a document's IniTextList: any list whose
// elements compare with a std::string_view and that takes emplace_back(name)).
// It holds positions, not copies of the names, so it costs a few bytes per name;
// every lookup compares against the list itself, so an answer is always the one
// a front-to-back scan of the list would give. A list of at most four names
// is simply scanned, so a small section costs no table at all.
class NameIndex {
public:
    // A Find that is told of no candidate.
    struct NoCandidate {
        void operator()(int) const {}
    };

    // The position of `name` in `names`, or -1. `names` must be the list that
    // every FindOrAppend call was given.
    template <class Names>
    int Find(const Names& names, std::string_view name) const;
    // The same, calling `candidate(position)` for every held name whose hash
    // matches, before its text is compared: a caller that will read a list in
    // step at that position can start fetching it while the compare waits.
    template <class Names, class Candidate>
    int Find(const Names& names, std::string_view name, Candidate&& candidate) const;

    // Find for a caller that has HashOf(name) already.
    template <class Names, class Candidate = NoCandidate>
    int FindHashed(const Names& names, std::string_view name, std::uint32_t hash,
                   Candidate&& candidate = {}) const;
    // Whether Find compares the names one by one, with no hash and no table.
    bool Scans() const { return m_slots.empty(); }
    // The position of the first name in the probe for `hash` whose hash is
    // `hash`, its text not compared: the name's own position, nearly always,
    // when it is held, found without reading the list. -1 when no such name
    // is met, and when the index scans or was seeded (its hashes are then not
    // HashOf's).
    int Guess(std::uint32_t hash) const;
    // Starts fetching the slot where the probe for `hash` begins, in a table of
    // any size, for a lookup that will follow at once.
    void PrefetchSlot(std::uint32_t hash) const;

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
    template <class Names, class AppendInStep>
    Placement FindOrAppend(Names& names, std::string_view name, std::uint32_t hash,
                           AppendInStep&& appendInStep);

    // A hint that the name of this hash will soon be looked up: in a table too
    // large for the caches, starts fetching the slot where its probe begins.
    void Prefetch(std::uint32_t hash) const;

    // Makes room for `count` names in all, so that recording that many grows
    // nothing. Only a hint: every answer stays the same whatever it is.
    template <class Names>
    void Reserve(const Names& names, std::size_t count);

    // The hash that callers give FindOrAppend and Prefetch.
    static std::uint32_t HashOf(std::string_view name);
    // The hash mixed with `seed` first; HashOf(name, 0) is HashOf(name).
    static std::uint32_t HashOf(std::string_view name, std::uint64_t seed);

private:
    // All zero bytes is an empty slot, so a new table needs no writing.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t held;  // the name's position + 1; 0 marks an empty slot
        int Position() const { return static_cast<int>(held) - 1; }
    };

    // FindOrAppend's two halves. FindToAdd is Find for a name that is to be
    // added when it is missing: -1 means the index has made room for it and
    // remembers where it goes, so that AddFound records it without hashing or
    // probing again. In between, the name is appended to `names` and nothing
    // else may touch the index.
    template <class Names>
    int FindToAdd(const Names& names, std::string_view name, std::uint32_t hash);
    // Records `position` for the name that the last FindToAdd did not find.
    void AddFound(int position);

    // The position of `name` among the first m_count names, compared one by one.
    template <class Names>
    int Scan(const Names& names, std::string_view name) const;
    // The slot that holds `name`, or the empty slot where it would go.
    template <class Names, class Candidate = NoCandidate>
    std::size_t Probe(const Names& names, std::string_view name, std::uint32_t hash,
                      Candidate&& candidate = {}) const;
    // The first table, of `capacity` slots, made once a section has more names
    // than a scan suits or is told it will.
    template <class Names>
    void MakeTable(const Names& names, std::size_t capacity);
    // Grows the table when one more name would make it fuller than Holds allows.
    void MakeRoomForOne();
    // The index's own hash of `name`, given HashOf(name).
    std::uint32_t OwnHash(std::string_view name, std::uint32_t hash) const
    {
        return m_seed == 0 ? hash : HashOf(name, m_seed);
    }
    // How many slots past its home slot `slot` lies, for a name of `hash`.
    std::size_t RunTo(std::uint32_t hash, std::size_t slot) const
    {
        const std::size_t home = HomeOf(hash);
        return slot >= home ? slot - home : slot + m_slots.size() - home;
    }
    // Hashes every name again with a new seed chosen at random, into a table
    // of the same size.
    template <class Names>
    void Reseed(const Names& names);
    static std::uint64_t NewSeed();
    void Grow(std::size_t capacity);
    // The smallest table size that Holds `count` names.
    static std::size_t CapacityFor(std::size_t count);
    // A table of `capacity` slots is not too full for `count` names.
    static bool Holds(std::size_t capacity, std::size_t count);
    void Place(const Slot& slot);  // into the first free slot of its probe run
    // Where the probe run of `hash` starts: the hash scaled to the table's
    // size, so that any size will do and a table is no larger than its names need.
    std::size_t HomeOf(std::uint32_t hash) const
    {
        return static_cast<std::size_t>((std::uint64_t{hash} * m_slots.size()) >> 32);
    }
    // The slot after `i`, the first after the last.
    std::size_t NextOf(std::size_t i) const { return i + 1 == m_slots.size() ? 0 : i + 1; }

    // Open addressing, linear probing. Empty while the names are few enough to
    // be scanned.
    LargeZeroedTable<Slot> m_slots;
    std::size_t m_count = 0;     // names recorded
    std::size_t m_freeSlot = 0;  // where the name that FindToAdd missed goes
    std::uint32_t m_freeHash = 0;
    // 0, the hash that callers give, until a probe runs past kLongRun slots:
    // then names were made to collide (or chance was very unkind), and the
    // index chooses a seed at random and hashes everything again. Once for
    // each table size at most, so that the hashing again costs no more than
    // the growths do.
    std::uint64_t m_seed = 0;
    std::size_t m_reseededAt = 0;  // the table size when the seed was last chosen
};

namespace name_index_detail {

// Whether `a` and `b` hold the same bytes. Names are short: up to 16 bytes
// they are compared as two words each, which may overlap, where a call of
// memcmp costs dozens of instructions. A lookup in a large store waits on its
// cache misses; the fewer instructions lie between one lookup's misses and the
// next lookup's, the more of the next the processor starts meanwhile.
inline bool SameName(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    const auto word = [](const char* bytes, auto bits) {
        decltype(bits) value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    };
    if (size >= 8 && size <= 16)
        return ((word(x, std::uint64_t{}) ^ word(y, std::uint64_t{})) |
                (word(x + size - 8, std::uint64_t{}) ^ word(y + size - 8, std::uint64_t{}))) == 0;
    if (size >= 4 && size < 8)
        return ((word(x, std::uint32_t{}) ^ word(y, std::uint32_t{})) |
                (word(x + size - 4, std::uint32_t{}) ^ word(y + size - 4, std::uint32_t{}))) == 0;
    return size == 0 || std::memcmp(x, y, size) == 0;
}

// Up to this many names a lookup compares them one by one: the many small
// sections of a typical file then need no table at all.
constexpr std::size_t kScannedNames = 4;
// The first table: it holds the scanned names and a few more.
constexpr std::size_t kFirstCapacity = 16;
// A probe run this long in a table at most three quarters full does not come
// by chance with a hash that mixes well (its odds are far below one in a
// million million), only from names computed to share a hash or its home.
constexpr std::size_t kLongRun = 512;

}  // namespace name_index_detail

template <class Names, class Candidate>
std::size_t NameIndex::Probe(const Names& names, std::string_view name, std::uint32_t hash,
                             Candidate&& candidate) const
{
    for (std::size_t i = HomeOf(hash);; i = NextOf(i)) {
        FRETLORE_INI_COST(slotsTouched, 1);
        const Slot& slot = m_slots[i];
        if (slot.held == 0)
            return i;
        if (slot.hash != hash)
            continue;
        candidate(slot.Position());
        FRETLORE_INI_COST(bytesExamined, name.size());
        if (name_index_detail::SameName(names[static_cast<std::size_t>(slot.Position())], name))
            return i;
    }
}

template <class Names>
int NameIndex::Scan(const Names& names, std::string_view name) const
{
    for (std::size_t i = 0; i < m_count; ++i) {
        FRETLORE_INI_COST(bytesExamined, name.size());
        if (name_index_detail::SameName(names[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

template <class Names>
int NameIndex::Find(const Names& names, std::string_view name) const
{
    if (m_slots.empty())
        return Scan(names, name);
    return m_slots[Probe(names, name, HashOf(name, m_seed))].Position();
}

template <class Names, class Candidate>
int NameIndex::Find(const Names& names, std::string_view name, Candidate&& candidate) const
{
    if (m_slots.empty())
        return Scan(names, name);
    return m_slots[Probe(names, name, HashOf(name, m_seed), candidate)].Position();
}

template <class Names, class Candidate>
int NameIndex::FindHashed(const Names& names, std::string_view name, std::uint32_t hash,
                          Candidate&& candidate) const
{
    if (m_slots.empty())
        return Scan(names, name);
    return m_slots[Probe(names, name, OwnHash(name, hash), candidate)].Position();
}

inline int NameIndex::Guess(std::uint32_t hash) const
{
    if (m_slots.empty() || m_seed != 0)
        return -1;
    // The table is never full, so the probe meets an empty slot.
    for (std::size_t i = HomeOf(hash);; i = NextOf(i)) {
        const Slot& slot = m_slots[i];
        if (slot.held == 0)
            return -1;
        if (slot.hash == hash)
            return slot.Position();
    }
}

inline void NameIndex::PrefetchSlot(std::uint32_t hash) const
{
#if defined(__GNUC__)
    // A seeded index would need the name's own hash: the hint is skipped.
    if (!m_slots.empty() && m_seed == 0)
        __builtin_prefetch(&m_slots[HomeOf(hash)]);
#else
    static_cast<void>(hash);
#endif
}

template <class Names>
int NameIndex::FindToAdd(const Names& names, std::string_view name, std::uint32_t hash)
{
    m_freeHash = OwnHash(name, hash);
    if (m_slots.empty() && m_count < name_index_detail::kScannedNames)
        return Scan(names, name);
    if (m_slots.empty())
        MakeTable(names, name_index_detail::kFirstCapacity);
    else
        MakeRoomForOne();
    m_freeSlot = Probe(names, name, m_freeHash);
    if (RunTo(m_freeHash, m_freeSlot) > name_index_detail::kLongRun && m_reseededAt < m_slots.size()) {
        Reseed(names);
        m_freeHash = HashOf(name, m_seed);
        m_freeSlot = Probe(names, name, m_freeHash);
    }
    return m_slots[m_freeSlot].Position();
}

template <class Names>
void NameIndex::Reserve(const Names& names, std::size_t count)
{
    if (count <= name_index_detail::kScannedNames)
        return;
    const std::size_t capacity = CapacityFor(count);
    if (m_slots.empty())
        MakeTable(names, capacity);
    else if (capacity > m_slots.size())
        Grow(std::max(capacity, m_slots.size() * 2));  // doubling: many small hints rehash little
}

template <class Names>
void NameIndex::MakeTable(const Names& names, std::size_t capacity)
{
    decltype(m_slots) table(capacity);
    table.swap(m_slots);
    for (std::size_t i = 0; i < m_count; ++i)
        Place(Slot{HashOf(names[i], m_seed), static_cast<std::uint32_t>(i) + 1});
}

template <class Names>
void NameIndex::Reseed(const Names& names)
{
    m_seed = NewSeed();
    m_reseededAt = m_slots.size();
    MakeTable(names, m_slots.size());
}

template <class Names, class AppendInStep>
NameIndex::Placement NameIndex::FindOrAppend(Names& names, std::string_view name, std::uint32_t hash,
                                             AppendInStep&& appendInStep)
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
