/*
 * Visits the accepted files and packages below the scan roots, one root after another, through
 * walkRoot. collectFileSystemItems wraps its predicate in a visitor that appends to one local
 * vector, so the finds of all roots end up in a single list; visitFileSystemItems passes the
 * caller's visitor straight on.
 */
#include "categories/common/CollectFileSystemItems.h"

namespace tdl::categories {

namespace {

void walkRoot(const filetree::FolderSystemItemPtr& root, const filetree::FileSystemItemAcceptabilityChecker& checker,
              const FileSystemItemVisitor& visit)
{
    bool stop = false;
    if (root->isPackage()) {
        visit(filetree::FileSystemItemPtr(root), stop);
        return;
    }
    // For a root with file a, folders B and C and file d, the visitor sees a and d while B and C
    // are pushed; C is popped next, and B only after everything under C.
    std::vector<const filetree::FolderSystemItem*> stack{root.get()};
    while (!stack.empty()) {
        const filetree::FolderSystemItem* folder = stack.back();
        stack.pop_back();
        for (const filetree::FileSystemItemPtr& child : folder->childrenArray()) {
            if (!child || !checker.isAcceptable(*child))
                continue;
            if (stop)
                return;
            const filetree::FolderSystemItem* subfolder = child->asFolder();
            if (subfolder && !subfolder->isPackage())
                stack.push_back(subfolder);
            else
                visit(child, stop);
        }
    }
}

}  // namespace

std::vector<filetree::FileSystemItemPtr> collectFileSystemItems(
    const std::vector<filetree::FolderSystemItemPtr>& roots,
    const filetree::FileSystemItemAcceptabilityChecker& checker, const FileSystemItemPredicate& predicate)
{
    std::vector<filetree::FileSystemItemPtr> collected;
    // Held as a std::function so that it is converted once and not again for each root.
    const FileSystemItemVisitor collect = [&](const filetree::FileSystemItemPtr& item, bool& stop) {
        if (predicate(item, stop))
            collected.push_back(item);
    };
    // Null roots must be skipped here, because walkRoot dereferences its root at once.
    for (const auto& root : roots)
        if (root)
            walkRoot(root, checker, collect);
    return collected;
}

void visitFileSystemItems(const std::vector<filetree::FolderSystemItemPtr>& roots,
                          const filetree::FileSystemItemAcceptabilityChecker& checker,
                          const FileSystemItemVisitor& visitor)
{
    for (const auto& root : roots)
        if (root)
            walkRoot(root, checker, visitor);
}

}  // namespace tdl::categories
