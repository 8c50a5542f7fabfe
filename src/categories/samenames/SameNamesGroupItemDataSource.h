#pragma once

#include "filetree/tree/FileSystemItem.h"
#include "model/items/GroupItemInterface.h"

#include <memory>

namespace tdl::categories {

class SameNamesGroupItem;

// Answers which duplicates group holds a file (the same-names model, which
// asks the application model). Held weakly.
class SameNamesGroupItemDataSource {
public:
    virtual ~SameNamesGroupItemDataSource() = default;
    virtual std::shared_ptr<model::GroupItemInterface> duplicateGroup(SameNamesGroupItem& group,
                                                                      const filetree::FileSystemItem& item) = 0;
};

}  // namespace tdl::categories
