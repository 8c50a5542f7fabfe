#pragma once

#include <string>
#include <sys/stat.h>

namespace tdl::platform {

// Empties and removes the folder `name` of the folder descriptor `parent`,
// which must still be the folder `expected` (device and inode), entering no
// folder on another device than `device` and following no link. Entries that
// cannot be removed are left; answers 0 or the first errno met.
int removeFolderTree(int parent, const std::string& name, const struct stat& expected, dev_t device);

// Same device and inode.
bool sameIdentity(const struct stat& a, const struct stat& b);

}  // namespace tdl::platform
