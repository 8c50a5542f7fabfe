#include "displaylists/items/FileItemDisplayImpl.h"

namespace tdl::displaylists {

std::shared_ptr<FileItemDisplayImpl> FileItemDisplayImpl::create(Tracker tracker, model::FileItemDisplayContent content)
{
    // One allocation for the row and its reference counts: a delivery to
    // every row of a list reads both, and they share a cache line.
    return observe(std::make_shared<FileItemDisplayImpl>(Token{}, std::move(tracker), std::move(content)));
}

void FileItemDisplayImpl::contentDidChange(Id id, const std::any& content)
{
    if (const auto* state = std::any_cast<model::FileItemDisplayState>(&content)) {
        mutableContent().setState(*state);
        notifyListeners();
        return;
    }
    AbstractDisplayItem::contentDidChange(id, content);
}

}  // namespace tdl::displaylists
