#pragma once

// What a remove list over the real category groups of a GroupsWorld is given:
// a fake removal file system, one manual queue for the model and the workers,
// the groups' batch around each hand-over and the world's tree change center.

#include "FakeRemovalFileSystem.h"
#include "categories/GroupsTestWorld.h"
#include "removal/list/StandardRemoveList.h"
#include "support/FixedMountTable.h"

#include <memory>

namespace tdl::removal::test {

class GroupsBatch final : public RemoveBatchRemovalPerformer {
public:
    void performBatchRemoval(const std::function<void()>& body) override
    {
        categories::GroupItem::performBatchRemoval(body);
    }
};

inline StandardRemoveListEnvironment groupsRemoveEnvironment(
    categories::testing::GroupsWorld& world, std::shared_ptr<FakeRemovalFileSystem> fileSystem,
    const std::shared_ptr<foundation::ManualExecutor>& executor)
{
    StandardRemoveListEnvironment environment;
    environment.run.fileSystem = std::move(fileSystem);
    environment.run.mountTable = std::make_shared<platform::FixedMountTable>(
        std::vector<platform::MountEntry>{platform::FixedMountTable::entry("/", "ext4")});
    environment.run.notificationQueue = executor;
    environment.run.operationQueue = std::make_shared<foundation::OperationQueue>("removal", 4, executor);
    environment.run.clock = executor->clock();
    environment.run.batchRemoval = std::make_shared<GroupsBatch>();
    environment.treeChangeCenter = world.factory->treeChangeCenter();
    return environment;
}

}  // namespace tdl::removal::test
