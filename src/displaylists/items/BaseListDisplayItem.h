#pragma once

#include "model/changes/AppContentModelChangeCenter.h"

#include <optional>

namespace tdl::displaylists {

using Id = model::AppContentModelChangeCenter::Id;
using Tracker = model::AppContentModelChangeCenter::Tracker;

// Anything an outline row or a structure node stands for: row display items,
// sections, structures, the root node. Compared by identity. Main thread.
class BaseListDisplayItem {
public:
    virtual ~BaseListDisplayItem() = default;
    // The id of the model item a row shows; none for nodes that stand for no
    // model item (sections, structures, placeholders).
    virtual std::optional<Id> rowId() const { return std::nullopt; }
};

// The empty row handed to a view that asks past the end of a structure.
class UnknownBaseListDisplayItem final : public BaseListDisplayItem {};

}  // namespace tdl::displaylists
