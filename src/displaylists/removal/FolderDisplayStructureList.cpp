/*
 * Groups remove rows by parent folder in one pass, using a map for lookup and a separate list for
 * order.
 */
#include "displaylists/removal/FolderDisplayStructureList.h"

#include "displaylists/removal/FolderItem.h"

#include <unordered_map>

namespace tdl::displaylists {

FolderDisplayStructureList::FolderDisplayStructureList(const Rows& items, bool splitByResult)
    : RemoveFilesDisplayStructureList(Deferred{})
{
    // Called here, not in the base constructor, where the virtual arrange would not yet reach this
    // class.
    build(items, splitByResult);
}

RemoveFilesDisplayStructureList::Items FolderDisplayStructureList::arrange(const Rows& items)
{
    Items folders;
    std::unordered_map<std::string, std::shared_ptr<FolderItem>> byPath;
    for (const auto& item : items) {
        auto path = parentFolderPath(item->url());
        // A new path yields a null entry. Rows /a/x, /b/y, /a/z give /a with x and z, then /b with
        // y.
        auto& folder = byPath[path];
        if (!folder) {
            folder = std::make_shared<FolderItem>(std::move(path));
            folders.push_back(folder);
        }
        folder->addDisplayItem(item);
    }
    return folders;
}

}  // namespace tdl::displaylists
