#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tdl::foundation {

// A set of addresses for one pass over many items: sized once for the number
// it will hold, one array, no allocation per entry (open addressing, linear
// probing). It never grows: inserting more than `capacity` entries is refused.
// Not thread-safe; the null address is never an entry.
class PointerSet {
public:
    explicit PointerSet(std::size_t capacity)
        : m_slots(std::bit_ceil(capacity * 2 + 2), nullptr), m_mask(m_slots.size() - 1), m_capacity(capacity)
    {}

    // True when `p` was not in the set and now is.
    bool insert(const void* p)
    {
        if (!p)
            return false;
        for (std::size_t i = slotOf(p);; i = (i + 1) & m_mask) {
            if (m_slots[i] == p)
                return false;
            if (!m_slots[i]) {
                if (m_size == m_capacity)
                    return false;
                m_slots[i] = p;
                ++m_size;
                return true;
            }
        }
    }

    bool contains(const void* p) const
    {
        if (!p)
            return false;
        for (std::size_t i = slotOf(p);; i = (i + 1) & m_mask) {
            if (m_slots[i] == p)
                return true;
            if (!m_slots[i])
                return false;
        }
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    std::size_t slotOf(const void* p) const
    {
        // Addresses are aligned: the multiplication spreads the high bits down.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    }

    std::vector<const void*> m_slots;  // at least twice the capacity: a probe always ends at an empty slot
    std::size_t m_mask;
    std::size_t m_capacity;
    std::size_t m_size = 0;
};

}  // namespace tdl::foundation
