#pragma once

#include <cassert>
#include <functional>
#include <unordered_map>
#include <utility>

namespace tdl::categories {

// A dictionary that makes the value of a missing key on first access, through
// the builder it was made with. Values are references (shared_ptr), so a value
// handed out is the stored one: adding to a returned set changes the stored set.
// No lock: the owner serialises access.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class Collector {
public:
    using Builder = std::function<Value()>;

    explicit Collector(Builder builder) : m_builder(std::move(builder)) { assert(m_builder); }
    Collector() = delete;
    ~Collector() = default;

    // The stored value; a missing key gets a new value from the builder first
    // (the only way a key enters the storage). The reference stays valid
    // until the key is removed.
    const Value& itemForKey(const Key& key)
    {
        auto found = m_storage.find(key);
        if (found != m_storage.end())
            return found->second;
        return m_storage.emplace(key, m_builder()).first->second;
    }
    // Never creates; null when missing.
    const Value* existingItemForKey(const Key& key) const
    {
        auto found = m_storage.find(key);
        return found == m_storage.end() ? nullptr : &found->second;
    }
    bool isEmpty() const { return m_storage.empty(); }
    std::size_t count() const { return m_storage.size(); }
    // Every pair, in no particular order.
    void forEach(const std::function<void(const Key&, const Value&)>& block) const
    {
        for (const auto& [key, value] : m_storage)
            block(key, value);
    }
    void forEachUntilStop(const std::function<void(const Key&, const Value&, bool& stop)>& block) const
    {
        bool stop = false;
        for (const auto& [key, value] : m_storage) {
            block(key, value, stop);
            if (stop)
                return;
        }
    }
    void removeItemForKey(const Key& key) { m_storage.erase(key); }
    // Empties the storage and gives its memory back.
    void removeAll() { std::unordered_map<Key, Value, Hash>().swap(m_storage); }

private:
    std::unordered_map<Key, Value, Hash> m_storage;
    Builder m_builder;
};

}  // namespace tdl::categories
