#pragma once

#include "model/items/FileType.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tdl::categories {

// The content of one same-name file row, a snapshot taken on the model queue.
struct SameNamesFileItemDisplayContent {
    using Date = std::chrono::system_clock::time_point;

    bool selected = false;
    std::string url;        // the file's local path
    std::int64_t size = 0;  // logical bytes
    std::optional<Date> contentCreationDate;
    std::optional<Date> contentModificationDate;
    // The bag has exactly one unselected item left.
    bool lastSelected = false;

    friend bool operator==(const SameNamesFileItemDisplayContent&, const SameNamesFileItemDisplayContent&) = default;
};

// The content of one same-name group row.
struct SameNamesGroupItemDisplayContent {
    using Date = std::chrono::system_clock::time_point;

    std::size_t totalDuplicatesCount = 0;     // files
    std::size_t selectedDuplicatesCount = 0;  // selected in the group's bag
    // The first file's local path; "/" for an empty group.
    std::string theMostRelevantItemUrl;
    std::int64_t totalSize = 0;  // logical bytes
    Date lastModificationDate{};
    model::FileType fileType = model::FileType::none;

    friend bool operator==(const SameNamesGroupItemDisplayContent&, const SameNamesGroupItemDisplayContent&) = default;
};

}  // namespace tdl::categories
