#pragma once

#include "foundation/SettingsStore.h"

#include <memory>
#include <optional>
#include <string>

namespace tdl::foundation {

// The application's own facts (name, release and build version) as a table of
// Info properties under their customary keys ("CFBundleName",
// "CFBundleShortVersionString", "CFBundleVersion"). The application fills the
// main table at start; a AppInfo never changes after construction.
class AppInfo {
public:
    AppInfo() = default;
    explicit AppInfo(StoredDictionary info) : m_info(std::move(info)) {}

    // The value under `name`; nothing when `name` is nothing or absent.
    std::optional<StoredValue> bundlePropertyWithName(const std::optional<std::string>& name) const;
    // The same value when it is a string, else nothing.
    std::optional<std::string> bundleStringPropertyWithName(const std::optional<std::string>& name) const;

    std::optional<std::string> appName() const;
    std::optional<std::string> appReleaseVersion() const;
    std::optional<std::string> appBuildVersion() const;
    // "1.2 (345)"; the release alone when the build is absent or the same text.
    std::optional<std::string> appReleaseVersionWithBuildNumber() const;
    // "Tandrel v1.2 (345)"; the name alone when there is no release version.
    std::optional<std::string> appNameWithReleaseAndBuildNumber() const;

    const StoredDictionary& info() const { return m_info; }

    // The application's own table (a ProcessWide object); empty until the
    // application installs one, once at start before other threads read it.
    // Null clears it again (tests).
    static std::shared_ptr<const AppInfo> current();
    static void setCurrent(std::shared_ptr<const AppInfo> bundle);

private:
    StoredDictionary m_info;
};

}  // namespace tdl::foundation
