/*
 * Lets a hidden item, or one under a hidden folder, through only if its path was chosen; with no
 * chosen paths set, both are refused.
 */
#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"

#include "filetree/tree/FolderSystemItem.h"

namespace tdl::filetree {

bool FileSystemItemAcceptabilityCheckerImpl::isAcceptable(const FileSystemItem& item) const
{
    if (!item.isHiddenItem())
        return true;
    return m_userSelectedPaths && m_userSelectedPaths->contains(item.path());
}

bool FileSystemItemAcceptabilityCheckerImpl::isAcceptableByHiddenParent(const FileSystemItem& item) const
{
    const FolderSystemItem* parent = item.nearestHiddenParentFolder();
    if (!parent)
        return true;
    // Choosing /a/.x does not admit /a/.x/.y/f, whose nearest hidden folder is .y.
    return m_userSelectedPaths && m_userSelectedPaths->contains(parent->path());
}

}  // namespace tdl::filetree
