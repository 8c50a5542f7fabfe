#include "displaylists/items/FileItemDisplayImpl.h"

namespace tdl::displaylists {

std::shared_ptr<FileItemDisplayImpl> FileItemDisplayImpl::create(Tracker tracker, model::FileItemDisplayContent content)
{
    return observe(
        std::shared_ptr<FileItemDisplayImpl>(new FileItemDisplayImpl(std::move(tracker), std::move(content))));
}

}  // namespace tdl::displaylists
