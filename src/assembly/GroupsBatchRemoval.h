#pragma once
#include "categories/groups/GroupItem.h"
#include "categories/samenames/SameNamesGroupItem.h"
#include "removal/pipeline/RemoveBatchRemovalPerformer.h"

namespace tdl::assembly {

// One hand-over of a remove run's results inside the same-name groups' batch
// around the other groups' batch: the duplicate and photo groups hear of
// their lost files first, the same-name groups after, each group once.
// Model queue.
class GroupsBatchRemoval final : public removal::RemoveBatchRemovalPerformer {
public:
    void performBatchRemoval(const std::function<void()>& body) override
    {
        categories::SameNamesGroupItem::performBatchRemoval([&] { categories::GroupItem::performBatchRemoval(body); });
    }
};

}  // namespace tdl::assembly
