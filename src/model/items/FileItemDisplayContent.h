#pragma once

#include "model/items/FileType.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tdl::model {

// The part of a file row's content that can change once the row is made (the
// path, the dates and the kind are the item's for its life): what a change
// delivery carries, so a select-all over a long list copies no path and
// allocates nothing beyond this per row.
struct FileItemDisplayState {
    std::int64_t size = 0;  // logical bytes
    bool selected = false;
    bool lastSelected = false;

    friend bool operator==(const FileItemDisplayState&, const FileItemDisplayState&) = default;
};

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

    void setState(const FileItemDisplayState& state)
    {
        size = state.size;
        selected = state.selected;
        lastSelected = state.lastSelected;
    }

    friend bool operator==(const FileItemDisplayContent&, const FileItemDisplayContent&) = default;
};

}  // namespace tdl::model
