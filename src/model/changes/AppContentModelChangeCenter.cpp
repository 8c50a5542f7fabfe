#include "model/changes/AppContentModelChangeCenter.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tdl::model {

using Id = AppContentModelChangeCenter::Id;

AppContentModelChangeCenter::Tracker::Tracker(Id id, std::shared_ptr<AppContentModelChangeCenter> changeCenter)
    : m_id(id), m_changeCenter(std::move(changeCenter))
{}

void AppContentModelChangeCenter::Tracker::contentChanged() const
{
    m_changeCenter->contentChanged(m_id);
}

void AppContentModelChangeCenter::Tracker::registerContentProvider(
    const std::shared_ptr<DisplayContentProvider>& provider) const
{
    m_changeCenter->registerContentProvider(provider, m_id);
}

void AppContentModelChangeCenter::Tracker::unregisterContentProvider() const
{
    m_changeCenter->unregisterContentProvider(m_id);
}

void AppContentModelChangeCenter::Tracker::addContentObserver(
    const std::shared_ptr<DisplayContentObserver>& observer) const
{
    m_changeCenter->addContentObserver(observer, m_id);
}

void AppContentModelChangeCenter::Tracker::removeContentObserver(const DisplayContentObserver* observer) const
{
    m_changeCenter->removeContentObserver(observer, m_id);
}

void AppContentModelChangeCenter::Tracker::performAction(const std::shared_ptr<AppContentModelAction>& action) const
{
    if (auto performer = m_changeCenter->actionPerformer())
        performer->performAction(action);
}

void AppContentModelChangeCenter::Tracker::notifyObserversNow() const
{
    m_changeCenter->notifyObservers({m_id});
}

std::int64_t AppContentModelChangeCenter::IDGenerator::next()
{
    std::lock_guard lock(m_syncQueue);
    return ++m_currentID;
}

AppContentModelChangeCenter::AppContentModelChangeCenter(std::shared_ptr<foundation::SerialExecutor> mainQueue)
    : m_mainQueue(std::move(mainQueue))
{}

void AppContentModelChangeCenter::setActionPerformer(const std::shared_ptr<AppContentModelActionPerformer>& performer)
{
    std::lock_guard lock(m_dataAccessLock);
    m_actionPerformer = performer;
}

std::shared_ptr<AppContentModelActionPerformer> AppContentModelChangeCenter::actionPerformer() const
{
    std::lock_guard lock(m_dataAccessLock);
    return m_actionPerformer.lock();
}

AppContentModelChangeCenter::Tracker AppContentModelChangeCenter::makeTracker()
{
    return Tracker(Id{m_idGenerator.next()}, shared_from_this());
}

void AppContentModelChangeCenter::registerContentProvider(const std::shared_ptr<DisplayContentProvider>& provider,
                                                          Id id)
{
    std::lock_guard lock(m_dataAccessLock);
    m_contentProviders[id] = provider;
}

void AppContentModelChangeCenter::unregisterContentProvider(Id id)
{
    std::lock_guard lock(m_dataAccessLock);
    m_contentProviders.erase(id);
}

std::shared_ptr<DisplayContentProvider> AppContentModelChangeCenter::contentProvider(Id id) const
{
    std::lock_guard lock(m_dataAccessLock);
    auto found = m_contentProviders.find(id);
    return found == m_contentProviders.end() ? nullptr : found->second.lock();
}

void AppContentModelChangeCenter::addContentObserver(const std::shared_ptr<DisplayContentObserver>& observer, Id id)
{
    std::lock_guard lock(m_dataAccessLock);
    m_contentObservers[id].add(observer);
}

void AppContentModelChangeCenter::removeContentObserver(const DisplayContentObserver* observer, Id id)
{
    std::lock_guard lock(m_dataAccessLock);
    auto found = m_contentObservers.find(id);
    if (found == m_contentObservers.end())
        return;
    found->second.remove(observer);
    // An observer removing itself from its destructor is already expired and
    // cannot be matched by identity; dropping expired entries removes it.
    found->second.prune();
    if (found->second.count() == 0)
        m_contentObservers.erase(found);
}

void AppContentModelChangeCenter::contentChanged(Id id)
{
    std::lock_guard lock(m_dataAccessLock);
    if (!m_notifyObserversScheduled) {
        if (auto performer = m_actionPerformer.lock()) {
            m_notifyObserversScheduled = true;
            performer->scheduleContentNotification();
        }
    }
    // Duplicates go at the flush: a push is cheaper than a set's node.
    m_changedContent.push_back(id);
}

std::vector<Id> AppContentModelChangeCenter::withoutRepeats(std::vector<Id> ids)
{
    // Ids are handed out densely from 1: where they span a range not much
    // wider than their number, a bitmap of the range finds the repeats in one
    // pass; else a sort does.
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end(), [](Id a, Id b) { return a.value < b.value; });
    const auto first = low->value;
    const auto span = static_cast<std::uint64_t>(high->value - first) + 1;
    if (span <= 64 * static_cast<std::uint64_t>(ids.size())) {
        std::vector<bool> seen(span, false);
        std::size_t kept = 0;
        for (const Id id : ids) {
            auto bit = seen[static_cast<std::size_t>(id.value - first)];
            if (!bit) {
                bit = true;
                ids[kept++] = id;
            }
        }
        ids.resize(kept);
        return ids;
    }
    std::sort(ids.begin(), ids.end(), [](Id a, Id b) { return a.value < b.value; });
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void AppContentModelChangeCenter::flushChangedContent()
{
    std::vector<Id> changed;
    {
        std::lock_guard lock(m_dataAccessLock);
        changed.swap(m_changedContent);
        m_notifyObserversScheduled = false;
    }
    if (changed.empty())
        return;
    notifyObservers(withoutRepeats(std::move(changed)));
}

void AppContentModelChangeCenter::notifyObservers(const std::vector<Id>& ids)
{
    // The providers are looked up in one pass under the lock and read outside
    // it: a provider may announce changes from inside currentContent(). Each
    // is held weakly until its turn: one released meanwhile is skipped.
    std::vector<std::pair<Id, std::weak_ptr<DisplayContentProvider>>> providers;
    providers.reserve(ids.size());
    {
        std::lock_guard lock(m_dataAccessLock);
        for (Id id : ids) {
            auto found = m_contentProviders.find(id);
            if (found != m_contentProviders.end())
                providers.emplace_back(id, found->second);
        }
    }
    Updates updates;
    updates.reserve(providers.size());
    for (const auto& [id, weak] : providers)
        if (auto provider = weak.lock())
            updates.emplace_back(id, provider->currentContent());
    if (updates.empty())
        return;
    m_mainQueue->async([self = shared_from_this(), updates = std::move(updates)] { self->deliver(updates); });
}

void AppContentModelChangeCenter::deliver(const Updates& updates) const
{
    for (const auto& [id, content] : updates) {
        std::optional<foundation::WeakObjects<DisplayContentObserver>> observers;
        {
            std::lock_guard lock(m_dataAccessLock);
            auto found = m_contentObservers.find(id);
            if (found != m_contentObservers.end())
                observers = found->second;
        }
        if (observers)
            observers->forEach([&](DisplayContentObserver& observer) { observer.contentDidChange(id, content); });
    }
}

std::size_t AppContentModelChangeCenter::observedIdCount() const
{
    std::lock_guard lock(m_dataAccessLock);
    return m_contentObservers.size();
}

}  // namespace tdl::model
