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
#include "model/items/ContentObjectsConstructor.h"
#include "removal/list/StandardRemoveList.h"
#include <mutex>

namespace tdl::removal {

class RemovalContentObjectsConstructor final : public model::ContentObjectsConstructor {
public:
    // `environment.run.notificationQueue` is replaced by the queue each list is given.
    RemovalContentObjectsConstructor(std::shared_ptr<model::ContentObjectsConstructor> next,
                                     StandardRemoveListEnvironment environment);
    // The tree the lists made from now on take removed files out of.
    void setTreeChangeCenter(std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter);

    std::shared_ptr<model::DisplayListModelProxyInterface> makeDisplayListModelProxy(
        Tracker tracker, bool ignoreSelectionOption) override;
    std::shared_ptr<model::DisplayListModelProxyInterface> makeFilesListProxy(Tracker tracker,
                                                                              bool ignoreSelectionOption) override;
    std::shared_ptr<model::DisplayListModelProxyInterface> makeSameNamesListProxy(Tracker tracker,
                                                                                  bool duplicatesScanningEnabled,
                                                                                  bool ignoreSelectionOption) override;
    std::shared_ptr<model::DisplayListModelProxyInterface> makeDuplicatesGroupsProxy(
        Tracker tracker, bool ignoreSelectionOption) override;
    std::shared_ptr<model::DisplayListModelProxyInterface> makeSameNamesGroupsProxy(
        Tracker tracker, bool ignoreSelectionOption) override;
    std::shared_ptr<model::GroupItemInterface> makeGroupItem(
        Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
        std::shared_ptr<model::DisplayListModelProxyInterface> proxy, model::GroupDateType dateType,
        model::GroupNameType nameType) override;
    std::shared_ptr<model::GroupItemInterface> makeSameNamesGroupItem(
        Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
        std::shared_ptr<model::DisplayListModelProxyInterface> proxy) override;
    std::shared_ptr<model::ModelInfoItemInterface> makeModelInfoItem(Tracker tracker,
                                                                     model::DisplayElement element) override;
    std::shared_ptr<model::StandardRemoveListInterface> makeRemoveList(
        Tracker tracker, std::vector<std::shared_ptr<model::ItemConvertableToRemoveListModelItem>> items,
        std::shared_ptr<model::SelectionBag> bag,
        std::shared_ptr<foundation::SerialExecutor> notificationQueue) override;

private:
    const std::shared_ptr<model::ContentObjectsConstructor> m_next;
    mutable std::mutex m_lock;  // guards m_environment
    StandardRemoveListEnvironment m_environment;
};

}  // namespace tdl::removal
