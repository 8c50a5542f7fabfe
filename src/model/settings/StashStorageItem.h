#pragma once

#include "foundation/SettingsStore.h"
#include "foundation/StoredValueConversion.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace tdl::model {

// One dictionary-valued setting whose edits are staged before they take
// effect: the applied dictionary under `parameterKey`, the staged edits under
// `parameterKey` + "_changes". Both are written on every change (without
// synchronising the store), so staged edits survive a restart until they are
// applied or dropped. No lock: the owner serialises its use.
template <typename K, typename V> class StashStorageItem {
    // Dictionaries of the settings store have string keys.
    static_assert(std::is_same_v<K, std::string>, "stored dictionaries have string keys");

public:
    using Dictionary = std::map<K, V>;

    StashStorageItem(std::string parameterKey, V defaultValue,
                     std::shared_ptr<foundation::SettingsStore> defaults = foundation::SettingsStore::standard())
        : m_parameterKey(std::move(parameterKey)), m_parameterChangesKey(m_parameterKey + "_changes"),
          m_defaultValue(std::move(defaultValue)), m_defaults(std::move(defaults))
    {
        // Loading writes nothing back.
        m_dict = load(m_parameterKey);
        m_changes = load(m_parameterChangesKey);
    }

    const std::string& parameterKey() const { return m_parameterKey; }
    const std::string& parameterChangesKey() const { return m_parameterChangesKey; }
    const Dictionary& dict() const { return m_dict; }
    const Dictionary& changes() const { return m_changes; }

    // Empties both dictionaries: every key reads the default afterwards.
    void removeAll()
    {
        setChanges({});
        setDict({});
    }

    void discardChanges() { setChanges({}); }

    // Staged values become applied ones; the staged dictionary is emptied.
    void applyChanges()
    {
        if (!m_changes.empty()) {
            Dictionary merged = m_dict;
            for (const auto& [key, value] : m_changes)
                merged[key] = value;
            setDict(std::move(merged));
        }
        setChanges({});
    }

    bool hasChanges() const { return !m_changes.empty(); }

    // Stages `value`; the applied dictionary is untouched, even when equal.
    void setValue(V value, const K& key)
    {
        Dictionary changes = m_changes;
        changes[key] = std::move(value);
        setChanges(std::move(changes));
    }

    // The staged value (unless `appliedOnly`), else the applied one, else the default.
    V value(const K& key, bool appliedOnly) const
    {
        if (!appliedOnly) {
            if (auto it = m_changes.find(key); it != m_changes.end())
                return it->second;
        }
        if (auto it = m_dict.find(key); it != m_dict.end())
            return it->second;
        return m_defaultValue;
    }

private:
    // The dictionary under `key`, or an empty one when the entry is missing,
    // not a dictionary, or holds a value that is not a V.
    Dictionary load(const std::string& key) const
    {
        const auto stored = m_defaults->objectForKey(key);
        if (!stored)
            return {};
        const auto* dictionary = std::get_if<foundation::StoredDictionary>(&stored->value);
        if (!dictionary)
            return {};
        Dictionary result;
        for (const auto& [entryKey, entryValue] : *dictionary) {
            auto converted = foundation::StoredValueConversion<V>::fromStored(entryValue);
            if (!converted)
                return {};
            result.emplace(entryKey, std::move(*converted));
        }
        return result;
    }

    void store(const std::string& key, const Dictionary& dictionary)
    {
        foundation::StoredDictionary stored;
        for (const auto& [entryKey, entryValue] : dictionary)
            stored.emplace(entryKey, foundation::StoredValueConversion<V>::toStored(entryValue));
        m_defaults->setObject(key, foundation::StoredValue(std::move(stored)));
    }

    void setDict(Dictionary dictionary)
    {
        m_dict = std::move(dictionary);
        store(m_parameterKey, m_dict);
    }
    void setChanges(Dictionary dictionary)
    {
        m_changes = std::move(dictionary);
        store(m_parameterChangesKey, m_changes);
    }

    const std::string m_parameterKey;
    const std::string m_parameterChangesKey;
    const V m_defaultValue;
    const std::shared_ptr<foundation::SettingsStore> m_defaults;
    Dictionary m_dict;
    Dictionary m_changes;
};

}  // namespace tdl::model
