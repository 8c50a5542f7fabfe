#pragma once

#include "model/app/SelectionFilterOption.h"
#include "model/changes/AppContentModelChangeCenter.h"

#include <optional>
#include <string>

namespace tdl::model {

// A model item that a display-list proxy can show: it has an id and answers
// whether it passes the list's filter. The display-list layer makes the row's
// display item from the concrete item type. Model queue.
class ConvertibleToBaseListDisplayItem {
public:
    virtual ~ConvertibleToBaseListDisplayItem() = default;
    virtual AppContentModelChangeCenter::Id id() const = 0;
    // `filter` is already lower-cased by the caller; no option means "all".
    virtual bool match(const std::string& filter, std::optional<SelectionFilterOption> option) const = 0;
};

}  // namespace tdl::model
