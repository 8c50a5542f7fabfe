#include "displaylists/removal/GetRemoveListRequest.h"

namespace tdl::displaylists {

// Placeholder answers until the remove list's display items exist.
GetRemoveListRequest::GetRemoveListRequest(model::DisplayElement,
                                           std::function<void(std::shared_ptr<RemoveViewRepresentation>)> completion)
    : CustomAppModelRequest([completion = std::move(completion)](model::AppModelImpl&) { completion(nullptr); })
{}

UpdateRemoveListRequest::UpdateRemoveListRequest(
    model::DisplayElement, removal::RemoveListView,
    std::function<void(std::shared_ptr<RemoveViewRepresentation>)> completion)
    : CustomAppModelRequest([completion = std::move(completion)](model::AppModelImpl&) { completion(nullptr); })
{}

}  // namespace tdl::displaylists
