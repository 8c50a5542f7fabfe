#pragma once

#include "model/items/FileType.h"
#include "model/items/GroupItemInterface.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace tdl::categories {

// The content of one group row, a snapshot taken on the model queue.
struct GroupItemDisplayContent {
    using Date = std::chrono::system_clock::time_point;

    std::size_t totalDuplicatesCount = 0;     // members
    std::size_t selectedDuplicatesCount = 0;  // selected in the group's bag
    // The first member's local path; "/" for an empty group.
    std::string theMostRelevantItemUrl;
    std::int64_t totalSize = 0;  // logical bytes
    Date date{};
    model::FileType fileType = model::FileType::none;
    model::GroupNameType nameType = model::GroupNameType::fileName;

    friend bool operator==(const GroupItemDisplayContent&, const GroupItemDisplayContent&) = default;
};

}  // namespace tdl::categories
