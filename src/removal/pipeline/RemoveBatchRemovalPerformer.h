#pragma once

#include <functional>

namespace tdl::removal {

// Runs one hand-over of results inside the groups' batch removal (the
// same-name groups' batch around the other groups' batch), so each group
// announces its lost files once per hand-over. The category layer's groups
// provide it. On the notification queue.
class RemoveBatchRemovalPerformer {
public:
    virtual ~RemoveBatchRemovalPerformer() = default;
    virtual void performBatchRemoval(const std::function<void()>& body) = 0;
};

}  // namespace tdl::removal
