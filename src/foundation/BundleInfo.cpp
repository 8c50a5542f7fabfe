#include "foundation/BundleInfo.h"

#include <mutex>

namespace tdl::foundation {

namespace {
const std::string kNameKey = "CFBundleName";
const std::string kReleaseVersionKey = "CFBundleShortVersionString";
const std::string kBuildVersionKey = "CFBundleVersion";

std::mutex g_mainMutex;
std::shared_ptr<const BundleInfo>& mainSlot()
{
    static std::shared_ptr<const BundleInfo> slot = std::make_shared<const BundleInfo>();
    return slot;
}
}  // namespace

std::optional<PlistValue> BundleInfo::bundlePropertyWithName(const std::optional<std::string>& name) const
{
    if (!name)
        return std::nullopt;
    auto it = m_info.find(*name);
    if (it == m_info.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> BundleInfo::bundleStringPropertyWithName(const std::optional<std::string>& name) const
{
    auto value = bundlePropertyWithName(name);
    if (!value)
        return std::nullopt;
    if (auto* text = std::get_if<std::string>(&value->value))
        return std::move(*text);
    return std::nullopt;
}

std::optional<std::string> BundleInfo::appName() const
{
    return bundleStringPropertyWithName(kNameKey);
}

std::optional<std::string> BundleInfo::appReleaseVersion() const
{
    return bundleStringPropertyWithName(kReleaseVersionKey);
}

std::optional<std::string> BundleInfo::appBuildVersion() const
{
    return bundleStringPropertyWithName(kBuildVersionKey);
}

std::optional<std::string> BundleInfo::appReleaseVersionWithBuildNumber() const
{
    auto release = appReleaseVersion();
    auto build = appBuildVersion();
    if (release && build && *release != *build)
        return *release + " (" + *build + ")";
    return release;
}

std::optional<std::string> BundleInfo::appNameWithReleaseAndBuildNumber() const
{
    auto name = appName();
    auto version = appReleaseVersionWithBuildNumber();
    if (name && version)
        return *name + " v" + *version;
    return name;
}

std::shared_ptr<const BundleInfo> BundleInfo::mainBundle()
{
    std::lock_guard lock(g_mainMutex);
    return mainSlot();
}

void BundleInfo::setMainBundle(std::shared_ptr<const BundleInfo> bundle)
{
    std::lock_guard lock(g_mainMutex);
    mainSlot() = bundle ? std::move(bundle) : std::make_shared<const BundleInfo>();
}

}  // namespace tdl::foundation
