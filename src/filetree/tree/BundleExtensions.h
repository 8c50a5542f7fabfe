#pragma once

// Folders that stand for one thing (an application, a plug-in, a library of
// photos) and are shown and removed as one item: the package folders. Linux
// has no package flag in the file system, so a folder is a package when its
// name ends in one of these extensions, letter case exact. The scanner marks
// such folders, the tree answers isPackage() by the same list, and the file
// kinds call them applications or packages by it.

#include <string_view>

namespace tdl::filetree {

// Whether a folder of this name (or path: only its end counts) is a package.
bool isPackageFolderName(std::string_view name);

// Whether a folder of this name is an application bundle (".app").
bool isApplicationFolderName(std::string_view name);

}  // namespace tdl::filetree
