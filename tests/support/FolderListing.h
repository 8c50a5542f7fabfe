#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tdl::testsupport {

// Every path under `root` (relative), with its type and permissions, for a
// file its size and a checksum of its bytes, for a link its target. Links
// are not followed. Two listings compare equal when nothing under the folder
// was added, removed, moved or changed.
std::map<std::string, std::string> folderListing(const std::filesystem::path& root);

}  // namespace tdl::testsupport
