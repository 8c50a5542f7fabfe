#pragma once

// One file the auto-selection engine and its rules may select: what they read
// of it and how they change its selection. The engine sees model items only
// through this interface (adapters in autoselection/adapters).
//
// Called on the model's serial queue only.

#include "filetree/tree/FileSystemItem.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::autoselection {

class AutoselectionGroup;

class AutoselectableItem {
public:
    using Date = std::chrono::system_clock::time_point;

    virtual ~AutoselectableItem() = default;

    // The file's full path (bytes, exact).
    virtual const std::string& getFileItemPath() const = 0;
    // Whether the file is selected for removal now.
    virtual bool isSelected() const = 0;
    // The file's last modification date; none when the file system gave none.
    virtual std::optional<Date> getLastModificationDate() const = 0;
    // The file's name (last path component).
    virtual std::string getName() const = 0;
    // Nesting depth: the number of ancestors of the file's tree node (0 for a root).
    virtual std::int64_t getLevel() const = 0;
    // A folder item standing for this file in folder comparisons; none for
    // every item type of this system.
    virtual std::shared_ptr<AutoselectableItem> getAssociatedDuplicateFolder() const = 0;
    // Selects the file; the argument is ignored.
    virtual void selectItemForced(bool forced) = 0;
    // The path of the parent folder; none without a parent.
    virtual std::optional<std::string> getParentFolderItemPath() const = 0;
    // The group the engine treats this file in; none outside any group.
    virtual std::shared_ptr<AutoselectionGroup> getGroup() const = 0;
    virtual void deselectItem() = 0;
    // The file's node in the scanned tree (never null for a model file).
    virtual const filetree::FileSystemItemPtr& getFileSystemItem() const = 0;
};

using AutoselectableItemPtr = std::shared_ptr<AutoselectableItem>;
using AutoselectableItems = std::vector<AutoselectableItemPtr>;

}  // namespace tdl::autoselection
