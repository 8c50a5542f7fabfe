#pragma once

#include "model/items/FileType.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tdl::model {

// The content of one file row, a snapshot taken on the model queue.
struct FileItemDisplayContent {
    using Date = std::chrono::system_clock::time_point;

    bool selected = false;
    // The file's local path (bytes as the file system has them); the view
    // turns it into a file URL.
    std::string url;
    std::int64_t size = 0;  // logical bytes
    std::optional<Date> contentModificationDate;
    std::optional<Date> contentCreationDate;
    // The bag has exactly one unselected item left.
    bool lastSelected = false;
    FileType fileType = FileType::none;
    bool useCreationDate = false;

    friend bool operator==(const FileItemDisplayContent&, const FileItemDisplayContent&) = default;
};

}  // namespace tdl::model
