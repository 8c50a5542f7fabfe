#pragma once

#include <string>

namespace tdl::platform {

// File tests of the scanned tree and the drop target, over POSIX. Paths are
// byte strings; an empty path names nothing. Safe from any thread.
class FileManagerUtils {
public:
    // The item carries the immutable inode flag (chattr +i). NO when it
    // cannot be read, for a symbolic link (the link itself has no flags) and
    // for anything but a regular file or a folder (opening a device or a
    // pipe to ask could act on it).
    static bool isFileLocked(const std::string& path);

    // Something exists at the path (links followed) or the path itself is a
    // symbolic link: a broken link exists.
    static bool fileExistsWithoutTraversingSymbolicLinkAtPath(const std::string& path);
    // The same, telling through `isDirectory` (when given) whether it is a
    // folder: a link to a folder is a folder, a broken link is not.
    static bool fileExistsWithoutTraversingSymbolicLinkAtPath(const std::string& path, bool* isDirectory);

    // The path itself is a symbolic link (the final component not followed).
    static bool isFileAtPathSymbolicLink(const std::string& path);
};

}  // namespace tdl::platform
