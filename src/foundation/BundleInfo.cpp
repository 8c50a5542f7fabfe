/*
 * Answers questions about a bundle from its property table, from single values up to a combined
 * name and version. Each step returns an optional, so an absent property travels up to the caller
 * instead of becoming empty text. The main bundle is kept in a process-wide slot that the setter
 * fills and the accessor reads.
 */
#include "foundation/BundleInfo.h"

#include "foundation/ProcessWide.h"

namespace tdl::foundation {

namespace {
const std::string kNameKey = "CFBundleName";
const std::string kReleaseVersionKey = "CFBundleShortVersionString";
const std::string kBuildVersionKey = "CFBundleVersion";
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
    // A null name needs no check here, because the lookup already turns it into nothing.
    auto value = bundlePropertyWithName(name);
    if (!value)
        return std::nullopt;
    // Numbers, flags and other non-string values are not converted; they count as absent.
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
    // Release "2.0" and build "71" give "2.0 (71)"; equal texts would only repeat themselves.
    if (release && build && *release != *build)
        return *release + " (" + *build + ")";
    return release;
}

std::optional<std::string> BundleInfo::appNameWithReleaseAndBuildNumber() const
{
    auto name = appName();
    auto version = appReleaseVersionWithBuildNumber();
    // A build number alone does not add a version, so the plain name comes back.
    if (name && version)
        return *name + " v" + *version;
    return name;
}

std::shared_ptr<const BundleInfo> BundleInfo::mainBundle()
{
    if (const auto& installed = ProcessWide<const BundleInfo>::shared())
        return installed;
    // Fallback for when no bundle is installed, so the result is not null.
    static const auto empty = std::make_shared<const BundleInfo>();
    return empty;
}

void BundleInfo::setMainBundle(std::shared_ptr<const BundleInfo> bundle)
{
    ProcessWide<const BundleInfo>::install(nullptr);
    ProcessWide<const BundleInfo>::install(std::move(bundle));
}

}  // namespace tdl::foundation
