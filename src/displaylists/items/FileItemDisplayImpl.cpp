#include "displaylists/items/FileItemDisplayImpl.h"

#include "model/items/FileItem.h"
#include "model/requests/SelectFileItemAction.h"

namespace tdl::displaylists {

std::shared_ptr<FileItemDisplayImpl> FileItemDisplayImpl::create(Tracker tracker, model::FileItemDisplayContent content)
{
    return observe(std::shared_ptr<FileItemDisplayImpl>(new FileItemDisplayImpl(std::move(tracker), std::move(content))));
}

void FileItemDisplayImpl::setSelected(bool selected)
{
    std::make_shared<model::SelectFileItemAction<model::FileItem>>(displayTracker(), selected)->push();
}

}  // namespace tdl::displaylists
