#pragma once
// Builds the categories' remove lists (StandardRemoveList) for the items
// factory and hands every other content object to `next`, the constructor of
// the layers that make them (null: those calls answer null).
//
//     auto removal = std::make_shared<RemovalContentObjectsConstructor>(displayLists, environment);
//     ... make the items factory over a constructor that forwards to `removal` ...
//     removal->setTreeChangeCenter(factory->treeChangeCenter());
//
// Any thread.
#include "model/items/ForwardingContentObjectsConstructor.h"
#include "removal/list/StandardRemoveList.h"
#include <mutex>

namespace tdl::removal {

class RemovalContentObjectsConstructor final : public model::ForwardingContentObjectsConstructor {
public:
    // `environment.run.notificationQueue` is replaced by the queue each list is given.
    RemovalContentObjectsConstructor(std::shared_ptr<model::ContentObjectsConstructor> next,
                                     StandardRemoveListEnvironment environment);
    // The tree the lists made from now on take removed files out of.
    void setTreeChangeCenter(std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter);

    std::shared_ptr<model::StandardRemoveListInterface> makeRemoveList(
        Tracker tracker, std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>> items,
        std::shared_ptr<model::SelectionBag> bag,
        std::shared_ptr<foundation::SerialExecutor> notificationQueue) override;

private:
    mutable std::mutex m_lock;  // guards m_environment
    StandardRemoveListEnvironment m_environment;
};

}  // namespace tdl::removal
