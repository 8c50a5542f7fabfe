#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "model/items/FileType.h"

#include <chrono>
#include <cstdint>

namespace tdl::displaylists {

// What a section divider reads of a row. Main thread (rows are main-thread objects).
class DividableItem : public virtual BaseListDisplayItem {
public:
    using Date = std::chrono::system_clock::time_point;

    virtual const Tracker& tracker() const = 0;
    virtual std::int64_t dividableSize() const = 0;  // bytes
    virtual Date dividableDate() const = 0;
    virtual model::FileType dividableFileType() const = 0;
};

}  // namespace tdl::displaylists
