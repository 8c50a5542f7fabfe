#pragma once

#include "filetree/tree/FileSystemItem.h"

#include <chrono>
#include <optional>
#include <string>

namespace tdl::model {

class GroupItemInterface;

// What the auto-selection rules read of an item and how they change its
// selection. Model side only.
class AutoselectableItem {
public:
    using Date = std::chrono::system_clock::time_point;

    virtual ~AutoselectableItem() = default;
    virtual const std::string& getFileItemPath() const = 0;
    virtual bool isSelected() const = 0;
    virtual Date getLastModificationDate() const = 0;
    virtual std::string getName() const = 0;
    // Number of ancestors of the tree node.
    virtual int getLevel() const = 0;
    // The duplicate folder the item belongs to; none for file items.
    virtual const filetree::FolderSystemItem* getAssociatedDuplicateFolder() const = 0;
    // Selects the item; the argument is ignored (the rules pass either value).
    virtual void selectItemForced(bool forced) = 0;
    // The path of the node's parent; none without a parent.
    virtual std::optional<std::string> getParentFolderItemPath() const = 0;
    virtual std::shared_ptr<GroupItemInterface> getGroup() const = 0;
    virtual void deselectItem() = 0;
    virtual const filetree::FileSystemItemPtr& getFileSystemItem() const = 0;
};

}  // namespace tdl::model
