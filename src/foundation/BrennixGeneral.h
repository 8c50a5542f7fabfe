#pragma once

#include "foundation/BundleInfo.h"
#include "foundation/PlistSavable.h"
#include "foundation/UserDefaults.h"

#include <optional>
#include <string>
#include <string_view>

namespace tdl::foundation {

// General helpers: typed access to the standard user defaults and to the
// application's Info properties. Static members only.
class BrennixGeneral {
public:
    BrennixGeneral() = delete;

    // The object under `key` as T; `defaultValue` when nothing is stored or the
    // stored object does not convert to T exactly.
    template <PlistSavableType T> static T userDefaultsValue(const std::string& key, const T& defaultValue)
    {
        return userDefaultsValue<T>(key).value_or(defaultValue);
    }

    template <PlistSavableType T> static std::optional<T> userDefaultsValue(const std::string& key)
    {
        auto stored = UserDefaults::standard()->objectForKey(key);
        if (!stored)
            return std::nullopt;
        return PlistSavable<T>::fromPlist(*stored);
    }

    // Stores `value` under `key` and synchronises at once; returns whether the
    // synchronisation succeeded (the in-memory store holds the value either way).
    template <PlistSavableType T> static bool setUserDefaultsValue(const T& value, const std::string& key)
    {
        auto defaults = UserDefaults::standard();
        defaults->setObject(key, PlistSavable<T>::toPlist(value));
        return defaults->synchronize();
    }

    // Removes `key` and synchronises at once; returns the synchronisation's result.
    static bool removeUserDefaultsValue(const std::string& key);

    // The Info property `key` of `bundle` as T; nothing when absent or not convertible.
    template <PlistSavableType T>
    static std::optional<T> infoPlistValue(const BundleInfo& bundle, const std::string& key)
    {
        auto value = bundle.bundlePropertyWithName(key);
        if (!value)
            return std::nullopt;
        return PlistSavable<T>::fromPlist(*value);
    }

    // The developer-team identifier of a signed build. Linux builds have none
    // and nothing reads it, so it is empty rather than invented.
    static constexpr std::string_view teamIdentifier = "";
};

}  // namespace tdl::foundation
