#pragma once

// Auto-selection of a whole category: the grouped categories (duplicates,
// same names, photo series) run forced auto-selection over the groups their
// list shows; the flat categories select nothing. Then the change center is
// flushed, so the lists show the new ticks before the answer.
//
//     model->perform(std::make_shared<AutoSelectRequests>(DisplayElement::duplicateFiles,
//                                                         [](bool nothingSelected) { ... }));
//
// The completion is called once, later, on the main queue (the change
// center's), with true when the category's selection did not grow.

#include "model/app/AppModel.h"
#include "model/app/DisplayElement.h"

#include <functional>

namespace tdl::autoselection {

class AutoSelectRequests final : public model::CustomAppModelRequest {
public:
    AutoSelectRequests(model::DisplayElement element, std::function<void(bool nothingSelected)> completion);
};

}  // namespace tdl::autoselection
