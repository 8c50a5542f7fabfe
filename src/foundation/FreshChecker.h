#pragma once

#include "foundation/SettingsStore.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tdl::foundation {

// Remembers under one key the newest version number marked as no longer
// fresh, and answers whether a version is newer than that.
class FreshChecker {
public:
    // `storage` null means the standard user defaults (taken once, here).
    FreshChecker(std::shared_ptr<SettingsStore> storage, std::string key);
    FreshChecker() = delete;

    // True when nothing (or no whole number) is stored, else when the stored
    // number is below `version`; a version equal to the marked one is not fresh.
    bool isVersionFresh(std::int64_t version) const;
    // Stores `version`, replacing any earlier number (also a larger one), and synchronises.
    void markVersionAsNotFresh(std::int64_t version);

private:
    std::shared_ptr<SettingsStore> m_storage;
    std::string m_key;
};

}  // namespace tdl::foundation
