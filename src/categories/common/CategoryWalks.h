#pragma once

// The walks over the finished scan roots that the category searches share.
// Both go through each root in turn and hand over the items a category may
// take: the files and the packages (a package is one item, its contents are
// never looked at) that the scan's acceptability checker accepts.
//
//     auto installers = collectFileSystemItems(roots, checker, [&](const auto& item, bool& stop) {
//         stop = operation->isCancelled();
//         return item->path().ends_with(".dmg");
//     });
//
// Walking one root: a root that is itself a package is the only item (the
// checker is not asked about it). Otherwise folders come off a last-in,
// first-out stack that starts with the root; each folder's children are
// looked at in their order; a child the checker refuses is passed over with
// its whole subtree; an accepted folder that is not a package is pushed, any
// other accepted child is handed over. So a folder's own files come before
// its subfolders' contents, and its last subfolder is walked first.
//
// The stop flag belongs to one root: it is clear when each root starts, and a
// set flag ends that root's walk at its next accepted child. Callers look at
// their own cancelled state again after the walk.
//
// Runs on the caller's thread and takes no lock: the tree must not change
// during the walk (the scan is over when the categories run).

#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/FolderSystemItem.h"

#include <functional>
#include <vector>

namespace tdl::categories {

using FileSystemItemPredicate = std::function<bool(const filetree::FileSystemItemPtr& item, bool& stop)>;
using FileSystemItemVisitor = std::function<void(const filetree::FileSystemItemPtr& item, bool& stop)>;

// The items for which `predicate` answered true, in walk order.
std::vector<filetree::FileSystemItemPtr> collectFileSystemItems(
    const std::vector<filetree::FolderSystemItemPtr>& roots,
    const filetree::FileSystemItemAcceptabilityChecker& checker, const FileSystemItemPredicate& predicate);

// Calls `visitor` with every item, in walk order.
void visitFileSystemItems(const std::vector<filetree::FolderSystemItemPtr>& roots,
                          const filetree::FileSystemItemAcceptabilityChecker& checker,
                          const FileSystemItemVisitor& visitor);

}  // namespace tdl::categories
