#pragma once

// What the model needs of a group of file items (a set of duplicates, a photo
// session, the one main group of a flat category). The category layer
// implements it; the items factory wires each group (tracker, bag under its
// parent bag, list proxy) and has it made through ContentObjectsConstructor.

#include "model/items/DisplayListModelProxyInterface.h"
#include "model/selection/SelectionBag.h"

#include <memory>

namespace tdl::model {

class FileItem;

// Which member date stands for the group.
enum class GroupDateType : int {
    lastModification = 0,
    firstCreation = 1,
};

// How the group is titled.
enum class GroupNameType : int {
    fileName = 0,
    date = 1,
};

class GroupItemInterface {
public:
    virtual ~GroupItemInterface() = default;
    virtual const std::shared_ptr<SelectionBag>& selectionBag() const = 0;
    virtual const std::shared_ptr<DisplayListModelProxyInterface>& listProxy() const = 0;
    // The item's file left the tree: takes it out of the list, the totals and
    // the bag's selectable items (it does not deselect it). Usually releases the item.
    virtual void removeItem(FileItem& item) = 0;
    // The structure of the group's list proxy.
    std::shared_ptr<DisplayListStructure> displayStructure() const { return listProxy()->displayStructure(); }
};

}  // namespace tdl::model
