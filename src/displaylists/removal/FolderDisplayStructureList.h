#pragma once

#include "displaylists/removal/RemoveFilesDisplayStructureList.h"

namespace tdl::displaylists {

// The remove sheet's folders view: one FolderItem per distinct parent folder
// of the rows, in the order the folders first appear; inside each, its rows
// in the given order. Main thread.
class FolderDisplayStructureList final : public RemoveFilesDisplayStructureList {
public:
    FolderDisplayStructureList(const Rows& items, bool splitByResult);

protected:
    Items arrange(const Rows& items) override;
};

}  // namespace tdl::displaylists
