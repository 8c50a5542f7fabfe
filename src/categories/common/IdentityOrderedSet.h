#pragma once

// A set of shared objects by identity that keeps the order of insertion, so
// "the first member" of a group stays the same member until it leaves.
// Insert, erase and lookup cost constant time. No lock.

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

namespace tdl::categories {

template <typename T> class IdentityOrderedSet {
public:
    using Ptr = std::shared_ptr<T>;
    using const_iterator = typename std::list<Ptr>::const_iterator;

    // False when the object is already a member.
    bool insert(Ptr item)
    {
        T* key = item.get();
        if (m_index.contains(key))
            return false;
        m_order.push_back(std::move(item));
        m_index.emplace(key, std::prev(m_order.end()));
        return true;
    }
    // False when it was no member.
    bool erase(const T& item)
    {
        const auto found = m_index.find(const_cast<T*>(&item));
        if (found == m_index.end())
            return false;
        m_order.erase(found->second);
        m_index.erase(found);
        return true;
    }
    bool contains(const T& item) const { return m_index.contains(const_cast<T*>(&item)); }
    void clear()
    {
        m_index = {};
        m_order.clear();
    }
    std::size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    // The oldest member; null when empty.
    const Ptr& first() const
    {
        static const Ptr none;
        return m_order.empty() ? none : m_order.front();
    }
    const_iterator begin() const { return m_order.begin(); }
    const_iterator end() const { return m_order.end(); }

private:
    std::list<Ptr> m_order;
    std::unordered_map<T*, typename std::list<Ptr>::iterator> m_index;
};

}  // namespace tdl::categories
