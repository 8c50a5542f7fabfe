#pragma once

#include "displaylists/removal/RemoveViewRepresentation.h"
#include "model/app/AppModel.h"
#include "model/app/DisplayElement.h"
#include "removal/list/RemoveListView.h"

#include <functional>
#include <memory>

namespace tdl::displaylists {

// Makes a new remove list of the category from its current selection (the
// category's previous list goes) and hands its display item to the
// completion, on the model queue; null when the category makes none.
class GetRemoveListRequest final : public model::CustomAppModelRequest {
public:
    GetRemoveListRequest(model::DisplayElement element,
                         std::function<void(std::shared_ptr<RemoveViewRepresentation>)> completion);
};

// Stores the view mode on the category's current remove list and hands a new
// display item of it to the completion, on the model queue; null when the
// category has no remove list yet.
class UpdateRemoveListRequest final : public model::CustomAppModelRequest {
public:
    UpdateRemoveListRequest(model::DisplayElement element, removal::RemoveListView viewMode,
                            std::function<void(std::shared_ptr<RemoveViewRepresentation>)> completion);
};

}  // namespace tdl::displaylists
