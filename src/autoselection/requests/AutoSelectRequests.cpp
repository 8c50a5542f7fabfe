/*
 * Builds a model request whose body auto-selects one category, flushes the change center and then
 * queues the answer.
 */
#include "autoselection/requests/AutoSelectRequests.h"

#include "model/app/AppModelImpl.h"

namespace tdl::autoselection {

AutoSelectRequests::AutoSelectRequests(model::DisplayElement element,
                                       std::function<void(bool nothingSelected)> completion)
    : CustomAppModelRequest([element, completion = std::move(completion)](model::AppModelImpl& model) {
          const auto& category = model.subModel(element);
          // Must be read before autoSelect(), as the answer is a comparison of counts: 5 then 5
          // reports true, 5 then 8 false.
          const std::size_t before = category->selectionBag()->selectedCount();
          category->autoSelect();
          const bool nothingSelected = category->selectionBag()->selectedCount() == before;
          model.changeCenter()->flushChangedContent();
          if (completion)
              model.changeCenter()->mainQueue()->async([completion, nothingSelected] { completion(nothingSelected); });
      })
{}

}  // namespace tdl::autoselection
