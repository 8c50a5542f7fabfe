/*
 * Creates remove lists from a stored environment that serves as a template: each call copies it,
 * puts in its own notification queue and hands the copy to the new list.
 */
#include "removal/list/RemovalContentObjectsConstructor.h"

namespace tdl::removal {

RemovalContentObjectsConstructor::RemovalContentObjectsConstructor(
    std::shared_ptr<model::ContentObjectsConstructor> next, StandardRemoveListEnvironment environment)
    : ForwardingContentObjectsConstructor(std::move(next)), m_environment(std::move(environment))
{}

void RemovalContentObjectsConstructor::setTreeChangeCenter(
    std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter)
{
    std::lock_guard lock(m_lock);
    m_environment.treeChangeCenter = std::move(treeChangeCenter);
}

std::shared_ptr<model::StandardRemoveListInterface> RemovalContentObjectsConstructor::makeRemoveList(
    Tracker tracker, std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>> items,
    std::shared_ptr<model::SelectionBag> bag, std::shared_ptr<foundation::SerialExecutor> notificationQueue)
{
    StandardRemoveListEnvironment environment;
    {
        // The lock covers just the copy, so a concurrent setTreeChangeCenter() can't change it
        // halfway, and the list is built without holding the lock.
        std::lock_guard lock(m_lock);
        environment = m_environment;
    }
    // Set on the local copy, so parallel calls don't overwrite each other's queue.
    environment.run.notificationQueue = std::move(notificationQueue);
    return StandardRemoveList::create(std::move(tracker), items, std::move(bag), std::move(environment));
}

}  // namespace tdl::removal
