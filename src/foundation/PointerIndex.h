#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tdl::foundation {

// Finds a whole number by an address, for tables of many items filled in one
// pass (an outline's rows, a section's places): one array, open addressing
// with linear probing, no allocation per entry. reset() keeps the array when
// it fits, so refilling a table of like size allocates nothing. Grows when
// more entries come than it was reset for. Not thread-safe; the null address
// is never an entry.
class PointerIndex {
public:
    // Empties it, for about `expected` entries.
    void reset(std::size_t expected)
    {
        const std::size_t capacity = std::bit_ceil(expected * 2 + 2);
        if (capacity == m_slots.size()) {
            std::fill(m_slots.begin(), m_slots.end(), Slot{});
        } else {
            m_slots.assign(capacity, Slot{});
        }
        m_used = 0;
    }

    // False when `p` is null or has a number already (it keeps the first).
    bool insert(const void* p, int value)
    {
        if (!p)
            return false;
        if ((m_used + 1) * 2 > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = slotOf(p);; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.key == p)
                return false;
            if (!slot.key) {
                slot = {p, value};
                ++m_used;
                return true;
            }
        }
    }

    // -1 when `p` has no number.
    int find(const void* p) const
    {
        if (!p || m_slots.empty())
            return -1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = slotOf(p);; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.key == p)
                return slot.value;
            if (!slot.key)
                return -1;
        }
    }

    // Starts loading the slot `p` would probe first: a fill of many entries
    // asks for the entry a few places ahead, so the table's cache misses overlap.
    void prefetch(const void* p) const
    {
        if (p && !m_slots.empty())
            __builtin_prefetch(&m_slots[slotOf(p)], 1);
    }

    std::size_t size() const { return m_used; }
    bool empty() const { return m_used == 0; }

private:
    struct Slot {
        const void* key = nullptr;
        int value = -1;
    };

    std::size_t slotOf(const void* p) const
    {
        // Addresses are aligned: the multiplication spreads the high bits down.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }

    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        m_used = 0;
        for (const Slot& slot : old)
            if (slot.key)
                insert(slot.key, slot.value);
    }

    // At least twice the entries: a probe always ends at an empty slot.
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

}  // namespace tdl::foundation
