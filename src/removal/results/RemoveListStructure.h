#pragma once
// Arranges the rows of a remove list for a view mode. After a run with both
// removed and failed rows the list is two headers, "Not Removed" then
// "Removed", each over its rows arranged by the mode (untouched rows are not
// shown then); otherwise all rows, arranged. Folders: one folder per distinct
// parent path, in no fixed order. Outline: one level per path component
// below "/", sub-folders before files. Reads the rows' current state: call it
// on the model queue.
#include "removal/list/RemoveListView.h"
#include "removal/list/SimpleRemoveItem.h"
#include "removal/results/RemoveListNode.h"

namespace tdl::removal {

class RemoveListStructure {
public:
    static RemoveListNodes arrange(const std::vector<std::shared_ptr<SimpleRemoveItem>>& rows, RemoveListView view);

private:
    static RemoveListNodes arrangeRows(const std::vector<std::shared_ptr<SimpleRemoveItem>>& rows, RemoveListView view);
};

}  // namespace tdl::removal
