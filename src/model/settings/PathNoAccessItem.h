#pragma once

#include <string>

namespace tdl::model {

enum class PathNoAccessType : int {
    noExist = 0,   // the folder does not exist
    noAccess = 1,  // the folder exists but cannot be read
};

// A scan folder that a scan cannot read, with the reason.
struct PathNoAccessItem {
    PathNoAccessType type = PathNoAccessType::noExist;
    // As listed in the settings.
    std::string path;

    bool operator==(const PathNoAccessItem&) const = default;
};

}  // namespace tdl::model
