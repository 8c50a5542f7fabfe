/*
 * Both builders derive the hidden flag from a leading dot, so a test passes only the values it
 * cares about.
 */
#pragma once

// Small builders for in-memory trees in the filetree tests.

#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <string_view>

namespace tdl::filetree::testing {

inline FileSystemItemPtr addFile(FolderSystemItem* parent, std::string_view name, std::int64_t size = 0,
                                 std::int64_t logical = 0, std::uint8_t timeCode = 0)
{
    // The empty check must come first, because front() on an empty string_view is undefined.
    bool hidden = !name.empty() && name.front() == '.';
    // create takes the time code and hidden flag before the logical size, unlike this helper's own
    // parameter order.
    return FileSystemItem::create(name, parent, true, size, timeCode, hidden, logical);
}

inline FolderSystemItemPtr addFolder(FolderSystemItem* parent, std::string_view name, bool package = false)
{
    bool hidden = !name.empty() && name.front() == '.';
    return FolderSystemItem::create(name, parent, true, 0, package, 0, hidden, 0);
}

}  // namespace tdl::filetree::testing
