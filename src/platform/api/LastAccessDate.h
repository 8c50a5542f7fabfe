#pragma once

#include "platform/api/FileAttributeReader.h"

#include <optional>
#include <string>

namespace tdl::platform {

// A file's last-used and content-created dates. Linux keeps no metadata
// index of either, so both come from the file's own times. A symbolic link
// answers for itself.

// The last time the item was read (its access time, as the mount's atime
// rule keeps it, and as it was before this process's own reads moved it:
// AccessTimesBeforeReads), else its modification time. None when the item
// cannot be read.
std::optional<FileStatus::Date> filesLastAccessDate(const FileAttributeReader& reader, const std::string& path);

// The item's birth time, where the file system records it, else its status
// change time. None when the item cannot be read.
std::optional<FileStatus::Date> filesContentCreatedDate(const FileAttributeReader& reader, const std::string& path);

}  // namespace tdl::platform
