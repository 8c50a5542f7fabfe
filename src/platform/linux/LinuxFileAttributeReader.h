#pragma once

#include "platform/api/FileAttributeReader.h"

#include <memory>

namespace tdl::platform {

// The attributes of the running kernel's files: statx, listxattr/getxattr,
// FS_IOC_GETFLAGS and statvfs. Stateless; safe from any thread.
std::shared_ptr<const FileAttributeReader> makeLinuxFileAttributeReader();

}  // namespace tdl::platform
