/*
 * Climbs from a scanned node to its volume, turning the parent links into the root and names that
 * locate the entry.
 */
#include "removal/pipeline/ScannedEntryOfItem.h"

#include "filetree/tree/VolumeSystemItem.h"

#include <algorithm>

namespace tdl::removal {

std::optional<platform::ScannedEntry> scannedEntryOfItem(const filetree::FileSystemItem& item)
{
    platform::ScannedEntry entry;
    const filetree::FileSystemItem* node = &item;
    while (const auto* parent = node->parent()) {
        entry.components.emplace_back(node->relativePath());
        node = parent;
    }
    // A root has no names to give; the isVol() check also keeps the cast below valid.
    if (entry.components.empty() || !node->isVol())
        return std::nullopt;
    // Names were gathered leaf first: c, b, a becomes a, b, c.
    std::reverse(entry.components.begin(), entry.components.end());
    entry.rootPath = std::string(node->relativePath());
    entry.rootIdentity = static_cast<const filetree::VolumeSystemItem*>(node)->scannedIdentity();
    entry.isDirectory = item.isDir();
    if (!entry.isDirectory)
        entry.logicalSize = item.logicalSize();
    return entry;
}

}  // namespace tdl::removal
