#pragma once

// The kind of a file as the lists show, sort and section it. The numbers are
// the kind codes used across the application.

#include <string>

namespace tdl::model {

enum class FileType : int {
    none = -1,  // no known kind could be determined
    image = 0,
    video = 1,
    music = 2,
    document = 3,
    archieve = 4,
    other = 5,
    folder = 6,
    application = 7,
    package = 8,
    installerPackageArchive = 9,
    download = 10,
    diskImage = 11,
    framework = 12,
};

// Decides the kind of a path (`calculateFilePathType`). The category layer
// provides the real one (extension cache and the MIME database); the model
// only asks it when it makes a file item. Must be callable from any thread.
class FileTypeCalculator {
public:
    virtual ~FileTypeCalculator() = default;
    // `path` is the item's full path, bytes as the file system gave them.
    virtual FileType calculateFilePathType(const std::string& path) const = 0;
};

}  // namespace tdl::model
