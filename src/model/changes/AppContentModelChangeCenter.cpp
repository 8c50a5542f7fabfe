#include "model/changes/AppContentModelChangeCenter.h"

#include <algorithm>
#include <utility>

namespace tdl::model {

using Id = AppContentModelChangeCenter::Id;

namespace {

// The delivery block running on this thread and the work deferred to its end.
struct DeliveryScope {
    int depth = 0;
    std::vector<std::pair<const void*, std::function<void()>>> deferred;
    std::unordered_set<const void*> keys;
};

DeliveryScope& deliveryScope()
{
    thread_local DeliveryScope scope;
    return scope;
}

// Marks a delivery on this thread; the outermost one's end runs the deferred
// work, in the order asked.
class DeliveryGuard {
public:
    DeliveryGuard() { ++deliveryScope().depth; }
    ~DeliveryGuard()
    {
        DeliveryScope& scope = deliveryScope();
        if (scope.depth > 1) {
            --scope.depth;
            return;
        }
        // Still inside while the work runs: work asked meanwhile (also again
        // under a key whose work already ran) joins this same loop.
        for (std::size_t i = 0; i < scope.deferred.size(); ++i) {
            scope.keys.erase(scope.deferred[i].first);
            auto work = std::move(scope.deferred[i].second);
            work();
        }
        scope.deferred.clear();
        scope.keys.clear();
        --scope.depth;
    }
    DeliveryGuard(const DeliveryGuard&) = delete;
    DeliveryGuard& operator=(const DeliveryGuard&) = delete;
};

}  // namespace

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

AppContentModelChangeCenter::ObserverTable::Page* AppContentModelChangeCenter::ObserverTable::page(
    std::int64_t number) const
{
    if (number != m_lastNumber) {
        auto found = m_pages.find(number);
        m_lastNumber = number;
        m_lastPage = found == m_pages.end() ? nullptr : found->second.get();
    }
    return m_lastPage;
}

const AppContentModelChangeCenter::ObserverTable::List* AppContentModelChangeCenter::ObserverTable::list(Id id) const
{
    const Page* found = page(id.value / kPageIds);
    if (!found)
        return nullptr;
    const List& entry = found->lists[static_cast<std::size_t>(id.value % kPageIds)];
    return entry.count == 0 ? nullptr : &entry;
}

std::shared_ptr<DisplayContentObserver> AppContentModelChangeCenter::ObserverTable::lockFirst(
    Id id, std::vector<Entry>& more) const
{
    const List* entry = list(id);
    if (!entry)
        return nullptr;
    more.insert(more.end(), entry->more.begin(), entry->more.end());
    return entry->first.lock();
}

void AppContentModelChangeCenter::ObserverTable::prefetch(Id id) const
{
    if (const List* entry = list(id)) {
        // The observer's first lines (a row's tick and its listeners, which
        // it keeps in place) and, for one made by make_shared, the reference
        // counts just before it.
        const auto address = reinterpret_cast<std::uintptr_t>(entry->firstAddress);
        if (address == 0)
            return;
        __builtin_prefetch(reinterpret_cast<const void*>(address - 64));
        for (std::uintptr_t line = 0; line < 3; ++line)
            __builtin_prefetch(reinterpret_cast<const void*>(address + 64 * line));
    }
}

void AppContentModelChangeCenter::ObserverTable::prefetchList(Id id) const
{
    if (const Page* found = page(id.value / kPageIds))
        __builtin_prefetch(&found->lists[static_cast<std::size_t>(id.value % kPageIds)]);
}

void AppContentModelChangeCenter::ObserverTable::add(Id id, const std::shared_ptr<DisplayContentObserver>& observer)
{
    const std::int64_t number = id.value / kPageIds;
    Page* target = page(number);
    if (!target) {
        target = m_pages.emplace(number, std::make_unique<Page>()).first->second.get();
        m_lastNumber = number;
        m_lastPage = target;
    }
    List& entry = target->lists[static_cast<std::size_t>(id.value % kPageIds)];
    if (entry.count++ == 0) {
        entry.first = observer;
        entry.firstAddress = observer.get();
        ++target->used;
        ++m_size;
    } else {
        entry.more.emplace_back(observer);
    }
}

void AppContentModelChangeCenter::ObserverTable::remove(Id id, const DisplayContentObserver* observer)
{
    const std::int64_t number = id.value / kPageIds;
    Page* target = page(number);
    if (!target)
        return;
    List& entry = target->lists[static_cast<std::size_t>(id.value % kPageIds)];
    if (entry.count == 0)
        return;
    // An observer removing itself from its destructor is already expired and
    // cannot be matched by identity; dropping expired entries removes it.
    const auto stays = [observer](const Entry& candidate) {
        const auto strong = candidate.lock();
        return strong && strong.get() != observer;
    };
    std::vector<Entry> kept;
    if (stays(entry.first))
        kept.push_back(std::move(entry.first));
    for (auto& other : entry.more)
        if (stays(other))
            kept.push_back(std::move(other));
    entry.first.reset();
    entry.firstAddress = nullptr;
    entry.more.clear();
    entry.count = static_cast<std::uint32_t>(kept.size());
    if (!kept.empty()) {
        entry.first = std::move(kept.front());
        entry.firstAddress = entry.first.lock().get();
        entry.more.assign(std::make_move_iterator(kept.begin() + 1), std::make_move_iterator(kept.end()));
        return;
    }
    entry.more.shrink_to_fit();
    --m_size;
    if (--target->used == 0) {
        m_pages.erase(number);
        m_lastNumber = -1;
        m_lastPage = nullptr;
    }
}

void AppContentModelChangeCenter::addContentObserver(const std::shared_ptr<DisplayContentObserver>& observer, Id id)
{
    std::lock_guard lock(m_dataAccessLock);
    m_contentObservers.add(id, observer);
}

void AppContentModelChangeCenter::removeContentObserver(const DisplayContentObserver* observer, Id id)
{
    std::lock_guard lock(m_dataAccessLock);
    m_contentObservers.remove(id, observer);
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
    std::vector<Updates> spent;
    {
        std::lock_guard lock(m_dataAccessLock);
        changed.swap(m_changedContent);
        spent.swap(m_spentUpdates);
        m_notifyObserversScheduled = false;
    }
    spent.clear();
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
            updates.emplace_back(id, provider->changedContent());
    if (updates.empty())
        return;
    m_mainQueue->async([self = shared_from_this(), updates = std::move(updates)]() mutable {
        self->deliver(updates);
        self->releaseOnFlushingThread(std::move(updates));
    });
}

void AppContentModelChangeCenter::releaseOnFlushingThread(Updates spent)
{
    if (spent.size() <= kReleasedHere)
        return;
    std::lock_guard lock(m_dataAccessLock);
    if (auto performer = m_actionPerformer.lock()) {
        m_spentUpdates.push_back(std::move(spent));
        if (!m_notifyObserversScheduled) {
            m_notifyObserversScheduled = true;
            performer->scheduleContentNotification();
        }
    }
}

bool AppContentModelChangeCenter::deferUntilDeliveryEnds(const void* key, std::function<void()> work)
{
    DeliveryScope& scope = deliveryScope();
    if (scope.depth == 0)
        return false;
    if (scope.keys.insert(key).second)
        scope.deferred.emplace_back(key, std::move(work));
    return true;
}

void AppContentModelChangeCenter::deliver(const Updates& updates) const
{
    const DeliveryGuard inDelivery;
    // Each id's observers are looked up at its turn, under the lock, and
    // called outside it, each held weakly until its own turn: the observers
    // told are those registered at that moment, also when an earlier
    // callback added or released one (the first is locked at the look-up,
    // which is its turn: nothing runs between the two). A select-all
    // delivers every row of a list in one block: the look-up and the call
    // are one pass over the ids (a row's reference counts are touched twice,
    // not four times), and the buffer is reused from id to id.
    std::vector<ObserverTable::Entry> others;
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        const auto& [id, content] = updates[i];
        std::shared_ptr<DisplayContentObserver> first;
        {
            std::lock_guard lock(m_dataAccessLock);
            first = m_contentObservers.lockFirst(id, others);
            if (i + kAhead < updates.size())
                m_contentObservers.prefetch(updates[i + kAhead].first);
            if (i + 2 * kAhead < updates.size())
                m_contentObservers.prefetchList(updates[i + 2 * kAhead].first);
        }
        if (first)
            first->contentDidChange(id, content);
        first.reset();
        for (const auto& entry : others)
            if (auto observer = entry.lock())
                observer->contentDidChange(id, content);
        others.clear();
    }
}

std::size_t AppContentModelChangeCenter::observedIdCount() const
{
    std::lock_guard lock(m_dataAccessLock);
    return m_contentObservers.size();
}

}  // namespace tdl::model
