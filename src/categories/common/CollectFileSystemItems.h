#pragma once

// The walks over the finished scan roots that the category models use to find
// their files. Both hand over every accepted file below the roots, treat a
// package (an application bundle and the like) as one item whose contents are
// never visited, and skip a rejected item's whole subtree.
//
//     auto big = collectFileSystemItems(roots, checker, [&](const FileSystemItemPtr& item, bool& stop) {
//         stop = operation->isCancelled();
//         return item->logicalSize() > limit;
//     });
//
// Order: roots in list order; in a root, a folder's own files first, then its
// subfolders, the last one first (a stack). A root that is itself a package is
// the only item of its walk, and the checker is not asked about it. Folders are
// never handed over except as packages.
//
// The stop flag belongs to one root: it is clear when each root's walk begins,
// and once set the walk of that root ends before its next accepted item. The
// caller looks at its own cancelled state again after the walk.
//
// No lock: the tree must not change while a walk runs (the scan is over).

#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/FolderSystemItem.h"

#include <functional>
#include <vector>

namespace tdl::categories {

// Answers whether the item is collected; may set `stop`.
using FileSystemItemPredicate = std::function<bool(const filetree::FileSystemItemPtr& item, bool& stop)>;
// Sees one item; may set `stop`.
using FileSystemItemVisitor = std::function<void(const filetree::FileSystemItemPtr& item, bool& stop)>;

// The items the predicate accepted, in visiting order.
std::vector<filetree::FileSystemItemPtr> collectFileSystemItems(
    const std::vector<filetree::FolderSystemItemPtr>& roots,
    const filetree::FileSystemItemAcceptabilityChecker& checker, const FileSystemItemPredicate& predicate);

void visitFileSystemItems(const std::vector<filetree::FolderSystemItemPtr>& roots,
                          const filetree::FileSystemItemAcceptabilityChecker& checker,
                          const FileSystemItemVisitor& visitor);

}  // namespace tdl::categories
