/*
 * Resolves a category from its element inside the request's handler and passes the structure it
 * returns straight to the completion.
 */
#include "displaylists/proxies/GetDisplayStructureRequest.h"

#include "model/app/AppModelImpl.h"

namespace tdl::displaylists {

GetDisplayStructureRequest::GetDisplayStructureRequest(
    model::DisplayElement element, std::function<void(std::shared_ptr<ListStructureDisplayItem>)> completion)
    : CustomAppModelRequest([element, completion = std::move(completion)](model::AppModelImpl& model) {
          // A structure of another type also arrives as null.
          completion(std::dynamic_pointer_cast<ListStructureDisplayItem>(model.subModel(element)->displayStructure()));
      })
{}

}  // namespace tdl::displaylists
