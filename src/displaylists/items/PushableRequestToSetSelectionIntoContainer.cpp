/*
 * Looks up the list's proxy only when the block runs, and does nothing if there is none.
 */
#include "displaylists/items/PushableRequestToSetSelectionIntoContainer.h"

#include "displaylists/proxies/DisplayListModelProxy.h"

namespace tdl::displaylists {

std::function<void()> PushableRequestToSetSelectionIntoContainer::performBlock() const
{
    // Captures copies, so the block does not need this request to stay alive.
    return [tracker = m_tracker, selected = m_selectedItem] {
        if (auto proxy = tracker.contentProvider<DisplayListModelProxy>())
            proxy->selectItemWithId(selected);
    };
}

}  // namespace tdl::displaylists
