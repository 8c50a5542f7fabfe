#pragma once
#include "removal/requests/SelectAllItemsOfRemoveListRequest.h"

namespace tdl::removal {

// Unchecks every row of the remove list under the tracker's id.
class DeselectAllItemsOfRemoveListRequest final : public SelectAllItemsOfRemoveListRequest {
public:
    explicit DeselectAllItemsOfRemoveListRequest(model::AppContentModelChangeCenter::Tracker tracker)
        : SelectAllItemsOfRemoveListRequest(std::move(tracker), false)
    {}
};

}  // namespace tdl::removal
