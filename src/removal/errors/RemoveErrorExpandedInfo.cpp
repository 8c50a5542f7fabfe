/*
 * Builds the readable name of a failed item, which failedItemDescription() then wraps in quotes
 * after the word "folder" or "file".
 */
#include "removal/errors/RemoveErrorExpandedInfo.h"

#include "foundation/PathText.h"

namespace tdl::removal {

std::string RemoveErrorExpandedInfoProtocol::failedItemDisplayName(std::string_view homeFolder) const
{
    const std::string& path = itemFailedToRemove();
    if (isDirectory())
        return foundation::pathWithReplacingHomeFolderUsingTilde(path, homeFolder);
    const auto slash = path.rfind('/');
    // "/a/b.txt" gives "b.txt"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RemoveErrorExpandedInfoProtocol::failedItemDescription(std::string_view homeFolder) const
{
    return std::string(isDirectory() ? "folder \"" : "file \"") + failedItemDisplayName(homeFolder) + "\"";
}

}  // namespace tdl::removal
