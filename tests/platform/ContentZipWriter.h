#pragma once

#include <string>
#include <vector>

namespace tdl::testsupport {

// One entry of a zip archive made for a test: a file (content), a folder
// (name ending in "/") or a symbolic link (content is its target).
struct ZipEntry {
    std::string name;
    std::string content;
    bool isLink = false;
};

// The bytes of a deflated zip archive with these entries, in order, written
// with minizip's writer into a scratch file in `scratchFolder`.
std::string makeZip(const std::string& scratchFolder, const std::vector<ZipEntry>& entries);

}  // namespace tdl::testsupport
