#pragma once

// The hub between the model's content objects and the display items that show them.
//
// A content object (file item, group, selection bag, list proxy, ...) gets a
// Tracker from the items factory, registers itself as the provider of the
// tracker's id as the last step of its creation and unregisters in its
// destructor; after each change of what it shows it calls
// `tracker.contentChanged()`. A display item keeps a copy of the same tracker,
// adds itself as observer of that id and removes itself in its destructor.
//
//     auto center = std::make_shared<AppContentModelChangeCenter>(mainQueue);
//     center->setActionPerformer(model);             // AppModelImpl
//     auto tracker = center->makeTracker();           // ids 1, 2, 3, ...
//     tracker.registerContentProvider(bag);           // held weakly
//     tracker.addContentObserver(displayItem);        // held weakly
//     tracker.contentChanged();                       // any thread
//     center->flushChangedContent();                  // model queue
//
// A flush reads the changed content (DisplayContentProvider::changedContent)
// of every id announced since the last flush, once per id, on the flushing
// thread (the model queue), and delivers
// all of it in one block on the main queue, to the observers registered at
// delivery time, each id's observers in registration order. The first change
// after a flush asks the action performer to flush again 0.1 s later.
// Observers may defer work to the end of the block they are told in
// (deferUntilDeliveryEnds), so a block of many rows costs them one pass.
//
// The center never keeps a provider or an observer alive. Its lock is never
// held while a provider or an observer runs, so both may call the center
// (register, unregister, announce) from inside their callbacks.

#include "foundation/Executor.h"
#include "foundation/WeakObjects.h"
#include "model/requests/AppContentModelAction.h"

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tdl::model {

class DisplayContentProvider;
class DisplayContentObserver;
class AppContentModelActionPerformer;

class AppContentModelChangeCenter final : public std::enable_shared_from_this<AppContentModelChangeCenter> {
public:
    // The identity of one content object. Handed out only by makeTracker: 1, 2, 3, ...
    // in the order asked, never reused in the process.
    struct Id {
        std::int64_t value = 0;
        friend bool operator==(Id, Id) = default;
        struct Hash {
            std::size_t operator()(Id id) const noexcept { return std::hash<std::int64_t>{}(id.value); }
        };
    };

    // The handle a content object and its display items keep. Copies are
    // interchangeable; each keeps the center alive.
    class Tracker {
    public:
        Tracker(Id id, std::shared_ptr<AppContentModelChangeCenter> changeCenter);

        Id id() const { return m_id; }
        const std::shared_ptr<AppContentModelChangeCenter>& changeCenter() const { return m_changeCenter; }

        // Records a change of this id for the next flush. Any thread.
        void contentChanged() const;
        void registerContentProvider(const std::shared_ptr<DisplayContentProvider>& provider) const;
        void unregisterContentProvider() const;
        // The live provider of this id as T, or null when none is registered,
        // it is gone, or it is not a T.
        template <typename T = DisplayContentProvider> std::shared_ptr<T> contentProvider() const;
        void addContentObserver(const std::shared_ptr<DisplayContentObserver>& observer) const;
        // Takes a plain pointer so an observer can remove itself from its destructor.
        void removeContentObserver(const DisplayContentObserver* observer) const;
        // Hands the action to the model's performer; dropped when there is none.
        void performAction(const std::shared_ptr<AppContentModelAction>& action) const;
        // Reads and delivers this id's content now, bypassing the recorded changes.
        void notifyObserversNow() const;

    private:
        Id m_id;
        std::shared_ptr<AppContentModelChangeCenter> m_changeCenter;
    };

    // `mainQueue` is where observers are called (the Qt event loop in the app).
    explicit AppContentModelChangeCenter(std::shared_ptr<foundation::SerialExecutor> mainQueue);

    AppContentModelChangeCenter(const AppContentModelChangeCenter&) = delete;
    AppContentModelChangeCenter& operator=(const AppContentModelChangeCenter&) = delete;

    // Where observers are told; fixed at construction. Model actions post
    // their completions there too.
    const std::shared_ptr<foundation::SerialExecutor>& mainQueue() const { return m_mainQueue; }

    // Held weakly; replaces any earlier performer.
    void setActionPerformer(const std::shared_ptr<AppContentModelActionPerformer>& performer);
    std::shared_ptr<AppContentModelActionPerformer> actionPerformer() const;

    Tracker makeTracker();

    // A later provider under the same id replaces the earlier one.
    void registerContentProvider(const std::shared_ptr<DisplayContentProvider>& provider, Id id);
    void unregisterContentProvider(Id id);
    std::shared_ptr<DisplayContentProvider> contentProvider(Id id) const;

    // No duplicate check: an observer added twice is told twice.
    void addContentObserver(const std::shared_ptr<DisplayContentObserver>& observer, Id id);
    // Drops the observer's entries (and entries of observers already gone);
    // the id's list goes when it is empty.
    void removeContentObserver(const DisplayContentObserver* observer, Id id);

    // Any thread.
    void contentChanged(Id id);
    // Model queue: delivers everything recorded since the last flush.
    void flushChangedContent();
    // Reads the changed content of `ids` (each once) on the calling thread
    // and delivers it in one main-queue block.
    void notifyObservers(const std::vector<Id>& ids);

    // Runs `work` once when the delivery block running on this thread ends,
    // however often it is asked with the same `key` inside it: for what an
    // observer would otherwise repeat for each of the many ids of one block
    // (a list's repaint, a section's recount). Work asked from inside such
    // work runs in the same end. Outside a delivery nothing is kept and the
    // answer is false: the caller does the work at once. Main thread.
    static bool deferUntilDeliveryEnds(const void* key, std::function<void()> work);

    // For tests and diagnostics: number of ids that have an observer list.
    std::size_t observedIdCount() const;

private:
    using Updates = std::vector<std::pair<Id, std::any>>;  // each id once

    class IDGenerator {
    public:
        std::int64_t next();

    private:
        std::mutex m_syncQueue;  // guards m_currentID
        std::int64_t m_currentID = 0;
    };

    // The observers of each id. Ids come densely from 1 and a list's rows
    // have neighbouring ids, so the lists live in pages of consecutive ids:
    // a delivery of a whole list walks them nearly in memory order. A page
    // goes when its last list does. Used under m_dataAccessLock only.
    class ObserverTable {
    public:
        using Entry = std::weak_ptr<DisplayContentObserver>;

        // The first observer of `id`, locked (null when there is none or it
        // is gone), and the others, in order of addition, appended to `more`.
        std::shared_ptr<DisplayContentObserver> lockFirst(Id id, std::vector<Entry>& more) const;
        // Asks the processor to fetch the first observer of `id` ahead of its
        // turn; never reads it (it may be gone).
        void prefetch(Id id) const;
        // Asks the processor to fetch the list of `id` itself, a step before
        // prefetch() reads it.
        void prefetchList(Id id) const;
        void add(Id id, const std::shared_ptr<DisplayContentObserver>& observer);
        // Drops the entries of `observer` and those of observers already gone.
        void remove(Id id, const DisplayContentObserver* observer);
        // Ids with at least one entry.
        std::size_t size() const { return m_size; }

    private:
        // Most ids have one observer: it is kept in place, the rest after it.
        struct List {
            std::uint32_t count = 0;
            Entry first;
            const void* firstAddress = nullptr;  // for prefetch() only
            std::vector<Entry> more;
        };
        static constexpr std::int64_t kPageIds = 256;
        struct Page {
            std::array<List, kPageIds> lists;
            std::size_t used = 0;  // lists with an entry
        };
        const List* list(Id id) const;
        Page* page(std::int64_t number) const;

        std::unordered_map<std::int64_t, std::unique_ptr<Page>> m_pages;
        // The page the last look-up found: consecutive ids share it.
        mutable std::int64_t m_lastNumber = -1;
        mutable Page* m_lastPage = nullptr;
        std::size_t m_size = 0;
    };

    void deliver(const Updates& updates) const;
    // A delivered block of more than kReleasedHere ids is freed by the next
    // flush, on the model queue (a flush is asked for it), not on the main
    // thread that delivered it: every row's content is an allocation of its
    // own. Without a performer it is freed here.
    static constexpr std::size_t kReleasedHere = 256;
    void releaseOnFlushingThread(Updates spent);
    // Each id once.
    static std::vector<Id> withoutRepeats(std::vector<Id> ids);

    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    std::weak_ptr<AppContentModelActionPerformer> m_actionPerformer;  // guarded by m_dataAccessLock
    IDGenerator m_idGenerator;
    // Guards the tables, the changed set and the flag; never held while a
    // provider or observer runs. Never held together with the generator's lock.
    mutable std::mutex m_dataAccessLock;
    std::unordered_map<Id, std::weak_ptr<DisplayContentProvider>, Id::Hash> m_contentProviders;
    ObserverTable m_contentObservers;
    std::vector<Id> m_changedContent;  // in announcement order, repeats included
    bool m_notifyObserversScheduled = false;
    std::vector<Updates> m_spentUpdates;  // delivered blocks the next flush frees
};

// A content object: produces its current display content on demand (a small
// value, type-erased). Called on the flushing thread, the model queue.
class DisplayContentProvider {
public:
    virtual ~DisplayContentProvider() = default;
    // The whole content, as a new display item starts from it.
    virtual std::any currentContent() = 0;
    // What a delivery of a change carries to the observers, each of which
    // started from a whole content: by default the whole content again; a
    // provider of which only a part can change after its items are made
    // may send that part alone.
    virtual std::any changedContent() { return currentContent(); }
};

// A display item: told the content of the id it registered for. Main thread only.
class DisplayContentObserver {
public:
    virtual ~DisplayContentObserver() = default;
    virtual void contentDidChange(AppContentModelChangeCenter::Id id, const std::any& content) = 0;
};

// The model (AppModelImpl). performAction runs the action's block on the model
// queue and then flushes the center; scheduleContentNotification enqueues
// flushChangedContent on the model queue 0.1 s later. The latter is called with
// the center's lock held: it must only enqueue and return, never call the center.
class AppContentModelActionPerformer {
public:
    virtual ~AppContentModelActionPerformer() = default;
    virtual void performAction(std::shared_ptr<AppContentModelAction> action) = 0;
    virtual void scheduleContentNotification() = 0;
};

// What an observer is told over one delivery block, kept for the block's end
// (AppContentModelChangeCenter::deferUntilDeliveryEnds). Main thread.
template <typename T> class DeliveryGathering {
public:
    // Keeps `value` for the end of the running block, where `take` runs once
    // (it calls takeAll()), and answers true; outside a delivery keeps
    // nothing and answers false: the caller handles `value` at once. `take`
    // becomes a std::function only for the block's first value: a block of
    // many rows builds one.
    template <typename Take> bool keep(T value, Take&& take)
    {
        if (!m_scheduled) {
            m_scheduled = AppContentModelChangeCenter::deferUntilDeliveryEnds(this, std::forward<Take>(take));
            if (!m_scheduled)
                return false;
        }
        m_values.push_back(std::move(value));
        return true;
    }
    // What was kept, in order; the next keep() waits for the next block end.
    std::vector<T> takeAll()
    {
        m_scheduled = false;
        return std::exchange(m_values, {});
    }

private:
    std::vector<T> m_values;
    bool m_scheduled = false;
};

template <typename T> std::shared_ptr<T> AppContentModelChangeCenter::Tracker::contentProvider() const
{
    return std::dynamic_pointer_cast<T>(m_changeCenter->contentProvider(m_id));
}

}  // namespace tdl::model

template <> struct std::hash<tdl::model::AppContentModelChangeCenter::Id> {
    std::size_t operator()(tdl::model::AppContentModelChangeCenter::Id id) const noexcept
    {
        return tdl::model::AppContentModelChangeCenter::Id::Hash{}(id);
    }
};
