/*
 * Both requests take the same path on the model queue: find the category, obtain its remove list,
 * turn that into a display item and call the completion before the handler returns. They differ
 * only in whether the list is made anew or updated with a view mode.
 */
#include "displaylists/removal/GetRemoveListRequest.h"

#include "displaylists/removal/StandardRemoveListDisplayItem.h"
#include "model/app/AppModelImpl.h"
#include "removal/list/StandardRemoveList.h"

namespace tdl::displaylists {

namespace {

// A new display item of `list`, made here on the model queue from the list's
// snapshot (see StandardRemoveListDisplayItem for who touches what after).
std::shared_ptr<RemoveViewRepresentation> displayItemOf(const std::shared_ptr<model::StandardRemoveListInterface>& list)
{
    // A null list and a list of another type both end as null here, so callers need no check of
    // their own.
    const auto standard = std::dynamic_pointer_cast<removal::StandardRemoveList>(list);
    return standard ? StandardRemoveListDisplayItem::create(standard->displaySnapshot()) : nullptr;
}

}  // namespace

GetRemoveListRequest::GetRemoveListRequest(model::DisplayElement element,
                                           std::function<void(std::shared_ptr<RemoveViewRepresentation>)> completion)
    : CustomAppModelRequest([element, completion = std::move(completion)](model::AppModelImpl& model) {
          const auto& category = model.subModel(element);
          // The completion runs even without a category, so a waiting caller still gets its
          // answer.
          completion(category ? displayItemOf(category->makeRemoveList()) : nullptr);
      })
{}

UpdateRemoveListRequest::UpdateRemoveListRequest(
    model::DisplayElement element, removal::RemoveListView viewMode,
    std::function<void(std::shared_ptr<RemoveViewRepresentation>)> completion)
    : CustomAppModelRequest([element, viewMode, completion = std::move(completion)](model::AppModelImpl& model) {
          const auto& category = model.subModel(element);
          // The category takes the mode as a plain int, hence the cast.
          completion(category ? displayItemOf(category->updateRemoveList(static_cast<int>(viewMode))) : nullptr);
      })
{}

}  // namespace tdl::displaylists
