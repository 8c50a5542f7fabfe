/*
 * Walks folder trees with an explicit stack in walkRoot instead of recursion, so a deep tree does
 * not use up the call stack. collectFileSystemItems is a visitor laid over visitFileSystemItems,
 * and the stop flag that its predicate sets is the walk's own, passed through by reference.
 */
#include "categories/common/CategoryWalks.h"

namespace tdl::categories {

namespace {

void walkRoot(const filetree::FolderSystemItemPtr& root, const filetree::FileSystemItemAcceptabilityChecker& checker,
              const FileSystemItemVisitor& visitor)
{
    bool stop = false;
    if (root->isPackage()) {
        visitor(filetree::FileSystemItemPtr(root.get()), stop);
        return;
    }
    // The stack holds plain pointers that own nothing, which works only while the tree stays
    // unchanged.
    std::vector<const filetree::FolderSystemItem*> folders{root.get()};
    while (!folders.empty()) {
        const filetree::FolderSystemItem* folder = folders.back();
        folders.pop_back();
        for (const filetree::FileSystemItemPtr& child : folder->childrenArray()) {
            if (!child || !checker.isAcceptable(*child))
                continue;
            // Tested before the child is used, so once stop is set no further folder is pushed
            // either.
            if (stop)
                return;
            const filetree::FolderSystemItem* childFolder = child->isDir() ? child->asFolder() : nullptr;
            if (childFolder && !childFolder->isPackage())
                folders.push_back(childFolder);
            else
                visitor(child, stop);
        }
    }
}

}  // namespace

std::vector<filetree::FileSystemItemPtr> collectFileSystemItems(
    const std::vector<filetree::FolderSystemItemPtr>& roots,
    const filetree::FileSystemItemAcceptabilityChecker& checker, const FileSystemItemPredicate& predicate)
{
    std::vector<filetree::FileSystemItemPtr> items;
    visitFileSystemItems(roots, checker, [&](const filetree::FileSystemItemPtr& item, bool& stop) {
        // The answer and the flag are independent: an item whose predicate sets stop and returns
        // true is still collected.
        if (predicate(item, stop))
            items.push_back(item);
    });
    return items;
}

void visitFileSystemItems(const std::vector<filetree::FolderSystemItemPtr>& roots,
                          const filetree::FileSystemItemAcceptabilityChecker& checker,
                          const FileSystemItemVisitor& visitor)
{
    for (const filetree::FolderSystemItemPtr& root : roots)
        if (root)
            walkRoot(root, checker, visitor);
}

}  // namespace tdl::categories
