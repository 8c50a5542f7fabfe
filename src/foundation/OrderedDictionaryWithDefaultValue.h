#pragma once

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tdl::foundation {

// A small lookup table that keeps its entries in the order given and answers
// a default value for a missing key. A value type: copies are independent.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class OrderedDictionaryWithDefaultValue {
public:
    // How the default value is chosen.
    class Default {
    public:
        enum class Kind {
            useLast = 0,
            value = 1
        };

        // The last value of the input; `fallback` when the input is empty.
        static Default useLast(Value fallback) { return Default(Kind::useLast, std::move(fallback)); }
        // Always `v`.
        static Default value(Value v) { return Default(Kind::value, std::move(v)); }

        Kind kind() const { return m_kind; }
        const Value& carried() const { return m_value; }

    private:
        Default(Kind kind, Value v) : m_kind(kind), m_value(std::move(v)) {}
        Kind m_kind;
        Value m_value;
    };

    // `pairs` in order; a key given more than once keeps every pair in
    // allKeys/allValues and the value of its last pair for lookup.
    OrderedDictionaryWithDefaultValue(const std::vector<std::pair<Key, Value>>& pairs, Default defaultChoice)
        : m_defaultValue(defaultChoice.carried())
    {
        m_allKeys.reserve(pairs.size());
        m_allValues.reserve(pairs.size());
        for (const auto& [key, value] : pairs) {
            m_allKeys.push_back(key);
            m_allValues.push_back(value);
            m_dict.insert_or_assign(key, value);
        }
        if (defaultChoice.kind() == Default::Kind::useLast && !m_allValues.empty())
            m_defaultValue = m_allValues.back();
    }

    // The value for `key`, or the default value when it has no entry.
    const Value& valueForKey(const Key& key) const
    {
        auto it = m_dict.find(key);
        return it == m_dict.end() ? m_defaultValue : it->second;
    }
    const Value& operator[](const Key& key) const { return valueForKey(key); }

    const std::vector<Key>& allKeys() const { return m_allKeys; }
    const std::vector<Value>& allValues() const { return m_allValues; }
    const Value& defaultValue() const { return m_defaultValue; }
    const std::unordered_map<Key, Value, Hash>& dict() const { return m_dict; }

private:
    std::vector<Key> m_allKeys;
    std::vector<Value> m_allValues;
    Value m_defaultValue;
    std::unordered_map<Key, Value, Hash> m_dict;
};

}  // namespace tdl::foundation
