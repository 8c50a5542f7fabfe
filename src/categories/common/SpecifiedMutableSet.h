#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace tdl::categories {

// A set of object references (T is the reference type: FileSystemItemPtr for
// scanned items, a shared_ptr otherwise). Membership is by T's own equality,
// which for references of the tree is identity: two nodes with the same path
// are two members.
//
// Most buckets of a scan hold one to three files, so members are kept in a
// plain vector and looked up linearly; a hash index is built only once a set
// grows past kIndexThreshold members. No lock: the owner serialises access
// (concurrent readers are fine once nobody adds).
template <typename T> class SpecifiedMutableSet final {
public:
    SpecifiedMutableSet() = default;
    ~SpecifiedMutableSet() = default;

    // Adding a member that is already in the set changes nothing.
    void add(T element)
    {
        if (m_index) {
            if (!m_index->insert(element).second)
                return;
        } else {
            for (const T& member : m_members)
                if (member == element)
                    return;
            if (m_members.size() + 1 > kIndexThreshold)
                m_index = std::make_unique<std::unordered_set<T>>(m_members.begin(), m_members.end());
            if (m_index)
                m_index->insert(element);
        }
        m_members.push_back(std::move(element));
    }
    // Some member, or a null reference when the set is empty.
    T anyObject() const { return m_members.empty() ? T() : m_members.front(); }
    std::vector<T> allObjects() const { return m_members; }
    std::ptrdiff_t count() const { return static_cast<std::ptrdiff_t>(m_members.size()); }
    void forEach(const std::function<void(const T&)>& block) const
    {
        for (const T& member : m_members)
            block(member);
    }
    // Visits members until `block` sets its flag.
    void forEachUntilStop(const std::function<void(const T&, bool& stop)>& block) const
    {
        bool stop = false;
        for (const T& member : m_members) {
            block(member, stop);
            if (stop)
                return;
        }
    }

    static constexpr std::size_t kIndexThreshold = 16;

private:
    std::vector<T> m_members;
    std::unique_ptr<std::unordered_set<T>> m_index;
};

}  // namespace tdl::categories
