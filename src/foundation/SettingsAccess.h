#pragma once

#include "foundation/AppInfo.h"
#include "foundation/SettingsStore.h"
#include "foundation/StoredValueConversion.h"

#include <optional>
#include <string>
#include <string_view>

namespace tdl::foundation {

// General helpers: typed access to the standard user defaults and to the
// application's Info properties. Static members only.
class SettingsAccess {
public:
    SettingsAccess() = delete;

    // The object under `key` as T; `defaultValue` when nothing is stored or the
    // stored object does not convert to T exactly.
    template <StoredValueConvertible T> static T settingsStoreValue(const std::string& key, const T& defaultValue)
    {
        return settingsStoreValue<T>(key).value_or(defaultValue);
    }

    template <StoredValueConvertible T> static std::optional<T> settingsStoreValue(const std::string& key)
    {
        auto stored = SettingsStore::standard()->objectForKey(key);
        if (!stored)
            return std::nullopt;
        return StoredValueConversion<T>::fromStored(*stored);
    }

    // Stores `value` under `key` and synchronises at once; returns whether the
    // synchronisation succeeded (the in-memory store holds the value either way).
    template <StoredValueConvertible T> static bool setSettingsStoreValue(const T& value, const std::string& key)
    {
        auto defaults = SettingsStore::standard();
        defaults->setObject(key, StoredValueConversion<T>::toStored(value));
        return defaults->synchronize();
    }

    // Removes `key` and synchronises at once; returns the synchronisation's result.
    static bool removeSettingsStoreValue(const std::string& key);

    // The Info property `key` of `bundle` as T; nothing when absent or not convertible.
    template <StoredValueConvertible T> static std::optional<T> infoValue(const AppInfo& bundle, const std::string& key)
    {
        auto value = bundle.bundlePropertyWithName(key);
        if (!value)
            return std::nullopt;
        return StoredValueConversion<T>::fromStored(*value);
    }

    // The developer-team identifier of a signed build. Linux builds have none
    // and nothing reads it, so it is empty rather than invented.
    static constexpr std::string_view teamIdentifier = "";
};

}  // namespace tdl::foundation
