#pragma once

#include "foundation/SettingsAccess.h"
#include "foundation/StoredValueConversion.h"
#include "foundation/WeakObjects.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tdl::foundation {

template <StoredValueConvertible T> class PreferenceItem;

// An observer of preference items of value type T. One observer watches items
// of several types by deriving from the listener of each type. Called on the
// queue that performed the write.
template <StoredValueConvertible T> class PreferenceItemListener {
public:
    virtual ~PreferenceItemListener() = default;
    // The item stored a new value (or removed its key) that differs from the one before.
    virtual void valueChanged(PreferenceItem<T>& item) = 0;
    // The delegate refused a write or reset; nothing was stored.
    virtual void saveRefused(PreferenceItem<T>& item) = 0;
};

// May veto the writes of an item; held weakly.
template <StoredValueConvertible T> class PreferenceItemDelegate {
public:
    virtual ~PreferenceItemDelegate() = default;
    // Asked before every write and every reset; false cancels it.
    virtual bool shouldSave(PreferenceItem<T>& item) = 0;
};

// One typed setting in the standard user defaults under a fixed key, with a
// default for when nothing usable is stored. The first read caches what the
// store holds; later reads use the cache until a reset, so a change made to the
// key by somebody else is not seen. A write stores at once, synchronises, and
// stores nothing when the value equals the current one.
// No lock: used from its owner's queue only.
template <StoredValueConvertible T> class PreferenceItem {
public:
    using ValueType = T;

    PreferenceItem(T defaultValue, std::string key) : m_key(std::move(key)), m_defaultValue(std::move(defaultValue)) {}
    PreferenceItem(const PreferenceItem&) = delete;
    PreferenceItem& operator=(const PreferenceItem&) = delete;

    const std::string& key() const { return m_key; }
    const T& defaultValue() const { return m_defaultValue; }

    // The cached value, else what the store holds (or the default), which is then cached.
    // Returned by value: a later write replaces the cached one.
    T value()
    {
        if (!m_cachedValue)
            m_cachedValue = SettingsAccess::settingsStoreValue<T>(m_key, m_defaultValue);
        return *m_cachedValue;
    }

    void setValue(T newValue)
    {
        if (value() == newValue)
            return;
        save(std::move(newValue));
    }

    // Removes the stored value so the item reads its default again. Tells the
    // listeners valueChanged even when nothing was stored before.
    void resetToDefault() { save(std::nullopt); }

    // What the store holds under the key right now as T; bypasses the cache and the default.
    std::optional<T> storedValue() const { return SettingsAccess::settingsStoreValue<T>(m_key); }

    WeakObjects<PreferenceItemListener<T>>& listeners() { return m_listeners; }

    std::shared_ptr<PreferenceItemDelegate<T>> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<PreferenceItemDelegate<T>>& delegate) { m_delegate = delegate; }

private:
    void save(std::optional<T> newValue)
    {
        if (auto delegate = m_delegate.lock()) {
            if (!delegate->shouldSave(*this)) {
                m_listeners.forEach([this](PreferenceItemListener<T>& listener) { listener.saveRefused(*this); });
                return;
            }
        }
        std::optional<T> oldValue = value();
        // The synchronisation result is not reported: the cache and the
        // in-memory store already hold the new state.
        if (newValue)
            SettingsAccess::setSettingsStoreValue<T>(*newValue, m_key);
        else
            SettingsAccess::removeSettingsStoreValue(m_key);
        m_cachedValue = newValue;
        if (oldValue != newValue)
            m_listeners.forEach([this](PreferenceItemListener<T>& listener) { listener.valueChanged(*this); });
    }

    const std::string m_key;
    const T m_defaultValue;
    std::optional<T> m_cachedValue;
    WeakObjects<PreferenceItemListener<T>> m_listeners;
    std::weak_ptr<PreferenceItemDelegate<T>> m_delegate;
};

}  // namespace tdl::foundation
