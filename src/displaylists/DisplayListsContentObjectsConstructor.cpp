/*
 * Creates the concrete list proxies and info items behind the model's interfaces. The proxies all
 * receive the one shared environment, fixed at construction, so making them takes no lock. The
 * total calculator can be set later and from another thread, so it is read and written under
 * m_lock, and makeModelInfoItem fetches it through the locked getter.
 */
#include "displaylists/DisplayListsContentObjectsConstructor.h"

#include "displaylists/info/ModelInfoItem.h"
#include "displaylists/proxies/DuplicatesGroupsDisplayListModelProxy.h"
#include "displaylists/proxies/SameNamesDisplayListModelProxy.h"
#include "displaylists/proxies/SameNamesGroupsDisplayListModelProxy.h"

namespace tdl::displaylists {

void DisplayListsContentObjectsConstructor::setGeneralInfoCalculator(std::shared_ptr<GeneralInfoCalculator> calculator)
{
    std::lock_guard lock(m_lock);
    m_total = std::move(calculator);
}

std::shared_ptr<GeneralInfoCalculator> DisplayListsContentObjectsConstructor::generalInfoCalculator() const
{
    // Returns a counted reference copied under the lock, so the caller's calculator stays alive
    // even if another one is set straight afterwards.
    std::lock_guard lock(m_lock);
    return m_total;
}

std::shared_ptr<model::DisplayListModelProxyInterface> DisplayListsContentObjectsConstructor::makeDisplayListModelProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return DisplayListModelProxy::create(std::move(tracker), ignoreSelectionOption, m_environment);
}

std::shared_ptr<model::DisplayListModelProxyInterface> DisplayListsContentObjectsConstructor::makeFilesListProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return SectionsSeparatedDisplayListModelProxy::create(std::move(tracker), ignoreSelectionOption, m_environment);
}

std::shared_ptr<model::DisplayListModelProxyInterface> DisplayListsContentObjectsConstructor::makeSameNamesListProxy(
    Tracker tracker, bool duplicatesScanningEnabled, bool ignoreSelectionOption)
{
    // Unlike the other proxies, this one is also told whether duplicates are being searched for.
    return SameNamesDisplayListModelProxy::create(std::move(tracker), duplicatesScanningEnabled, ignoreSelectionOption,
                                                  m_environment);
}

std::shared_ptr<model::DisplayListModelProxyInterface> DisplayListsContentObjectsConstructor::makeDuplicatesGroupsProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return DuplicatesGroupsDisplayListModelProxy::create(std::move(tracker), ignoreSelectionOption, m_environment);
}

std::shared_ptr<model::DisplayListModelProxyInterface> DisplayListsContentObjectsConstructor::makeSameNamesGroupsProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return SameNamesGroupsDisplayListModelProxy::create(std::move(tracker), ignoreSelectionOption, m_environment);
}

std::shared_ptr<model::ModelInfoItemInterface> DisplayListsContentObjectsConstructor::makeModelInfoItem(
    Tracker tracker, model::DisplayElement element)
{
    // Takes the calculator set at this moment, which is null if setGeneralInfoCalculator has not
    // been called yet. Calling the getter avoids reading m_total without the lock.
    return ModelInfoItem::create(std::move(tracker), element, generalInfoCalculator());
}

}  // namespace tdl::displaylists
