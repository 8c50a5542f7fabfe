/*
 * Derives the folder key by splitting the parent's path into components.
 */
#include "autoselection/rules/RuleKeys.h"

#include "foundation/PathText.h"

namespace tdl::autoselection {

std::string folderNameKey(const AutoselectableItem& item)
{
    const std::optional<std::string> parent = item.getParentFolderItemPath();
    if (!parent)
        return {};
    const auto components = foundation::pathComponents(*parent, true);
    // A path without components gives the empty key too, since back() needs a non-empty list.
    return components.empty() ? std::string() : std::string(components.back());
}

}  // namespace tdl::autoselection
