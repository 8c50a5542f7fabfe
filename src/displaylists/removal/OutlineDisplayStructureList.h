#pragma once

#include "displaylists/removal/OutlineItem.h"
#include "displaylists/removal/RemoveFilesDisplayStructureList.h"

#include <unordered_map>

namespace tdl::displaylists {

// The remove sheet's outline: a tree of the rows' folders, one node per
// folder level below "/" (chains of single folders are not merged), down to
// the folders that hold rows. Every level lists its sub-folders first, in
// the order they first appear, then its rows in the given order. Rows that
// lie directly in "/" are rows of the top level, after its folders. The
// hidden root (an OutlineItem with an empty path) is not shown. Main thread.
class OutlineDisplayStructureList final : public RemoveFilesDisplayStructureList {
public:
    using OutlineDictionary = std::unordered_map<std::string, std::shared_ptr<OutlineItem>>;

    OutlineDisplayStructureList(const Rows& items, bool splitByResult);

    // Folder path to node, of the last arrangement (the removed part's, after
    // a split).
    const OutlineDictionary& outlineDictionary() const { return m_outlineDictionary; }

protected:
    Items arrange(const Rows& items) override;
    // Files `item` under the node of its folder, making the missing folders.
    void addItem(const std::shared_ptr<RemoveItem>& item, const std::shared_ptr<OutlineItem>& root);

private:
    std::shared_ptr<OutlineItem> outlineItemForPath(const std::string& path, const std::shared_ptr<OutlineItem>& root);

    OutlineDictionary m_outlineDictionary;
};

}  // namespace tdl::displaylists
