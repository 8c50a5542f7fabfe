/*
 * Tells package and application folders by the end of their names, both through one exact-case
 * suffix test, so that whatever counts as an application also counts as a package.
 */
#include "filetree/tree/BundleExtensions.h"

#include <algorithm>
#include <array>

namespace tdl::filetree {

namespace {

constexpr std::array<std::string_view, 14> kBundleExtensions = {
    ".app",  ".bundle", ".framework", ".plugin",   ".photoslibrary", ".photolibrary", ".imovielibrary",
    ".kext", ".xpc",    ".appex",     ".prefPane", ".qlgenerator",   ".mdimporter",   ".theater",
};

// A bare extension is not a package: ".app" alone is a hidden folder named "app".
bool hasExtension(std::string_view name, std::string_view extension)
{
    // The length test comes first because it keeps the index below from wrapping. "Tool.app"
    // passes (8 > 4, 'l' before the dot); "/x/.app" fails on its '/'.
    return name.size() > extension.size() && name.ends_with(extension) &&
        name[name.size() - extension.size() - 1] != '/';
}

}  // namespace

bool isPackageFolderName(std::string_view name)
{
    return std::any_of(kBundleExtensions.begin(), kBundleExtensions.end(),
                       [name](std::string_view extension) { return hasExtension(name, extension); });
}

bool isApplicationFolderName(std::string_view name)
{
    return hasExtension(name, ".app");
}

}  // namespace tdl::filetree
