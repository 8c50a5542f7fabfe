#pragma once

// Cuts same-name groups into the groups auto-selection may treat: within one
// same-name group, the files that belong to the same duplicates group
// (identical content) form one SameNameAutoselectionGroupItem. Files without
// a duplicates group take part in none. A group of one file is kept (the
// engine leaves it unselected). Model serial queue only.

#include "autoselection/samenames/SameNameAutoselectionGroupItem.h"
#include "categories/samenames/SameNamesGroupItem.h"

#include <memory>
#include <vector>

namespace tdl::autoselection {

class SameNamesModelAutoselectionPreparer {
public:
    SameNamesModelAutoselectionPreparer() = delete;

    // In the order of the input groups; within one, in the order each
    // duplicates group is first met among the group's files.
    static std::vector<std::shared_ptr<SameNameAutoselectionGroupItem>> prepareGroups(
        const std::vector<std::shared_ptr<categories::SameNamesGroupItem>>& groups);
};

}  // namespace tdl::autoselection
