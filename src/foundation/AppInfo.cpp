/*
 * Reads the application's name and versions out of a property table and joins them into display
 * text. The named getters go through the string lookup, which goes through the raw lookup, so a
 * missing key and a value of the wrong type both end as nothing. The table in use sits in a
 * process-wide slot, with an empty one standing in until something is installed.
 */
#include "foundation/AppInfo.h"

#include "foundation/ProcessWide.h"

namespace tdl::foundation {

namespace {
const std::string kNameKey = "CFBundleName";
const std::string kReleaseVersionKey = "CFBundleShortVersionString";
const std::string kBuildVersionKey = "CFBundleVersion";
}  // namespace

std::optional<StoredValue> AppInfo::bundlePropertyWithName(const std::optional<std::string>& name) const
{
    if (!name)
        return std::nullopt;
    auto it = m_info.find(*name);
    if (it == m_info.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> AppInfo::bundleStringPropertyWithName(const std::optional<std::string>& name) const
{
    auto value = bundlePropertyWithName(name);
    if (!value)
        return std::nullopt;
    // The lookup returned a copy, so moving the text out leaves the table intact.
    if (auto* text = std::get_if<std::string>(&value->value))
        return std::move(*text);
    return std::nullopt;
}

std::optional<std::string> AppInfo::appName() const
{
    return bundleStringPropertyWithName(kNameKey);
}

std::optional<std::string> AppInfo::appReleaseVersion() const
{
    return bundleStringPropertyWithName(kReleaseVersionKey);
}

std::optional<std::string> AppInfo::appBuildVersion() const
{
    return bundleStringPropertyWithName(kBuildVersionKey);
}

std::optional<std::string> AppInfo::appReleaseVersionWithBuildNumber() const
{
    auto release = appReleaseVersion();
    auto build = appBuildVersion();
    // Release "1.2" with build "1.2" stays "1.2"; a build without a release gives nothing, since
    // the release is what is returned.
    if (release && build && *release != *build)
        return *release + " (" + *build + ")";
    return release;
}

std::optional<std::string> AppInfo::appNameWithReleaseAndBuildNumber() const
{
    auto name = appName();
    auto version = appReleaseVersionWithBuildNumber();
    if (name && version)
        return *name + " v" + *version;
    return name;
}

std::shared_ptr<const AppInfo> AppInfo::current()
{
    if (const auto& installed = ProcessWide<const AppInfo>::shared())
        return installed;
    // Made once and shared, so callers get a usable object even before installation.
    static const auto empty = std::make_shared<const AppInfo>();
    return empty;
}

void AppInfo::setCurrent(std::shared_ptr<const AppInfo> bundle)
{
    ProcessWide<const AppInfo>::install(nullptr);
    ProcessWide<const AppInfo>::install(std::move(bundle));
}

}  // namespace tdl::foundation
