#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "model/app/AppModel.h"
#include "model/app/DisplayElement.h"

#include <functional>
#include <memory>

namespace tdl::displaylists {

// Hands a category's root node (a new DisplayListItem of its list proxy) to
// the completion, on the model queue; the caller moves it to the main thread.
// Null when the category has no display-list proxy.
class GetDisplayStructureRequest final : public model::CustomAppModelRequest {
public:
    GetDisplayStructureRequest(model::DisplayElement element,
                               std::function<void(std::shared_ptr<ListStructureDisplayItem>)> completion);
};

}  // namespace tdl::displaylists
