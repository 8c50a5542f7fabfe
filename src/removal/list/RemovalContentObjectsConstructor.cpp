#include "removal/list/RemovalContentObjectsConstructor.h"

namespace tdl::removal {

RemovalContentObjectsConstructor::RemovalContentObjectsConstructor(
    std::shared_ptr<model::ContentObjectsConstructor> next, StandardRemoveListEnvironment environment)
    : m_next(std::move(next)), m_environment(std::move(environment))
{}

void RemovalContentObjectsConstructor::setTreeChangeCenter(
    std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter)
{
    std::lock_guard lock(m_lock);
    m_environment.treeChangeCenter = std::move(treeChangeCenter);
}

std::shared_ptr<model::DisplayListModelProxyInterface> RemovalContentObjectsConstructor::makeDisplayListModelProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return m_next ? m_next->makeDisplayListModelProxy(std::move(tracker), ignoreSelectionOption) : nullptr;
}

std::shared_ptr<model::DisplayListModelProxyInterface> RemovalContentObjectsConstructor::makeFilesListProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return m_next ? m_next->makeFilesListProxy(std::move(tracker), ignoreSelectionOption) : nullptr;
}

std::shared_ptr<model::DisplayListModelProxyInterface> RemovalContentObjectsConstructor::makeSameNamesListProxy(
    Tracker tracker, bool duplicatesScanningEnabled, bool ignoreSelectionOption)
{
    return m_next ? m_next->makeSameNamesListProxy(std::move(tracker), duplicatesScanningEnabled, ignoreSelectionOption)
                  : nullptr;
}

std::shared_ptr<model::DisplayListModelProxyInterface> RemovalContentObjectsConstructor::makeDuplicatesGroupsProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return m_next ? m_next->makeDuplicatesGroupsProxy(std::move(tracker), ignoreSelectionOption) : nullptr;
}

std::shared_ptr<model::DisplayListModelProxyInterface> RemovalContentObjectsConstructor::makeSameNamesGroupsProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return m_next ? m_next->makeSameNamesGroupsProxy(std::move(tracker), ignoreSelectionOption) : nullptr;
}

std::shared_ptr<model::GroupItemInterface> RemovalContentObjectsConstructor::makeGroupItem(
    Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
    std::shared_ptr<model::DisplayListModelProxyInterface> proxy, model::GroupDateType dateType,
    model::GroupNameType nameType)
{
    return m_next ? m_next->makeGroupItem(std::move(tracker), std::move(bag), std::move(proxy), dateType, nameType)
                  : nullptr;
}

std::shared_ptr<model::GroupItemInterface> RemovalContentObjectsConstructor::makeSameNamesGroupItem(
    Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
    std::shared_ptr<model::DisplayListModelProxyInterface> proxy)
{
    return m_next ? m_next->makeSameNamesGroupItem(std::move(tracker), std::move(bag), std::move(proxy)) : nullptr;
}

std::shared_ptr<model::ModelInfoItemInterface> RemovalContentObjectsConstructor::makeModelInfoItem(
    Tracker tracker, model::DisplayElement element)
{
    return m_next ? m_next->makeModelInfoItem(std::move(tracker), element) : nullptr;
}

std::shared_ptr<model::StandardRemoveListInterface> RemovalContentObjectsConstructor::makeRemoveList(
    Tracker tracker, std::vector<std::shared_ptr<model::ItemConvertableToRemoveListModelItem>> items,
    std::shared_ptr<model::SelectionBag> bag, std::shared_ptr<foundation::SerialExecutor> notificationQueue)
{
    StandardRemoveListEnvironment environment;
    {
        std::lock_guard lock(m_lock);
        environment = m_environment;
    }
    environment.run.notificationQueue = std::move(notificationQueue);
    return StandardRemoveList::create(std::move(tracker), items, std::move(bag), std::move(environment));
}

}  // namespace tdl::removal
