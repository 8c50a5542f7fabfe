#pragma once

#include "displaylists/removal/RemoveViewRepresentation.h"
#include "removal/list/RemoveListView.h"

#include <functional>
#include <memory>

namespace tdl::ui {

// The remove list of a page, asked for by its selection-state bar. The page
// sends the request for its category and calls the completion on the main
// thread, exactly once, with the list or null (no model, no category, nothing
// made): a call that never answers would leave Next dead.
class RemoveListGenerator {
public:
    using Completion = std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)>;

    virtual ~RemoveListGenerator() = default;
    // A new remove list from the category's selection.
    virtual void generateRemoveList(Completion completion) = 0;
    // The category's remove list rebuilt in another view mode (the mode is
    // stored for the next sheet as well).
    virtual void updateRemoveList(removal::RemoveListView viewMode, Completion completion) = 0;
};

}  // namespace tdl::ui
