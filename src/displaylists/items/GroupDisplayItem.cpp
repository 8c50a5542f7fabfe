#include "displaylists/items/GroupDisplayItem.h"

#include "displaylists/items/GroupRowRequests.h"

namespace tdl::displaylists {

std::shared_ptr<GroupDisplayItem> GroupDisplayItem::create(Tracker tracker, categories::GroupItemDisplayContent content,
                                                           std::shared_ptr<foundation::Executor> mainQueue)
{
    return observe(std::shared_ptr<GroupDisplayItem>(
        new GroupDisplayItem(std::move(tracker), std::move(content), std::move(mainQueue))));
}

void GroupDisplayItem::requestFilesStructure(FilesStructureCompletion completion)
{
    pushFilesStructureRequest(displayTracker(), m_mainQueue, std::move(completion));
}

void GroupDisplayItem::deselectAll(std::function<void()> completion)
{
    pushChangeAllRequest(displayTracker(), false, m_mainQueue, std::move(completion));
}

void GroupDisplayItem::selectAll(std::function<void()> completion)
{
    pushChangeAllRequest(displayTracker(), true, m_mainQueue, std::move(completion));
}

}  // namespace tdl::displaylists
