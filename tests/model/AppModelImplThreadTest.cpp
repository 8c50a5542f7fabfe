/*
 * Drives the app model through whole scans, refusals, stops and plain requests, and checks what
 * its requester and its categories get to see. The fixture builds a model from real queues,
 * settings and a disk scanner, with recording fakes for the categories, the duplicate searcher and
 * the requester. A test posts requests from its own thread, the work runs on other queues, and the
 * test waits on the delegate, a gate or onModelQueue() before it reads results. Switches on the
 * fakes, such as gates and held questions, are set before the rescan that should meet them.
 */
#include "model/app/AppModelImpl.h"
#include "model/requests/AppModelRequests.h"

#include "filetree/scan/FileScannerImpl.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SerialQueue.h"
#include "model/items/StoredModelInfoItem.h"
#include "platform/api/PathsGenerator.h"
#include "platform/linux/LinuxBulkDirectoryRoot.h"
#include "support/FakeAccessController.h"
#include "support/FixedUserFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace tdl;
using namespace std::chrono_literals;
using model::DisplayElement;
using model::ScanCanceledReason;
using model::ScanProgressState;
using testsupport::FakeAccessController;
using testsupport::FixedUserFolders;

// A shared, ordered record of what the categories were asked to do.
struct Log {
    std::mutex mutex;
    std::vector<std::string> entries;
    void add(std::string entry)
    {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    std::vector<std::string> snapshot()
    {
        std::lock_guard lock(mutex);
        return entries;
    }
};

// A pass that opens only when the test says so.
struct Gate {
    std::mutex mutex;
    std::condition_variable signal;
    // Goes from false to true once and is never set back: after release(), later passes go
    // straight through, and a release that comes before the first pass is not lost.
    bool open = false;
    bool reached = false;
    // Marks the gate as reached before it waits, which is what wakes waitUntilReached(). Both
    // directions share one condition variable, so each side notifies all and waits with a
    // predicate that tells its own event from the other's.
    void pass()
    {
        std::unique_lock lock(mutex);
        reached = true;
        signal.notify_all();
        signal.wait(lock, [&] { return open; });
    }
    // Returns once some thread stands at the gate or has already gone through it, since reached
    // stays true. On a timeout the ASSERT leaves only this helper; the calling test goes on with
    // its next line.
    void waitUntilReached()
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(signal.wait_for(lock, 10s, [&] { return reached; })) << "gate never reached";
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        signal.notify_all();
    }
};

// A category that records every call; its takeScanResult can be held at a gate.
class RecordingCategory final : public model::AppCommonSubModel,
                                public model::DuplicatesModelInterface,
                                public model::SameNamesModelInterface {
public:
    RecordingCategory(DisplayElement element, std::shared_ptr<Log> log)
        : m_element(element), m_log(std::move(log)), m_info(std::make_shared<model::StoredModelInfoItem>(element))
    {}
    // Log entries name a category by its raw value, which differs from its place in the category
    // order: the resets of a scan are logged as 0, 1, 5, 4, 2, 3, 6.
    std::string name() const { return std::to_string(model::rawValue(m_element)); }

    void reset(bool enabled) override { m_log->add("reset " + name() + (enabled ? " on" : " off")); }
    std::shared_ptr<model::SelectionBag> selectionBag() override { return nullptr; }
    std::shared_ptr<model::DisplayListStructure> displayStructure() override { return nullptr; }
    std::shared_ptr<model::StandardRemoveListInterface> makeRemoveList() override { return nullptr; }
    std::shared_ptr<model::DisplayListModelProxyInterface> listProxy() override { return nullptr; }
    std::shared_ptr<model::StandardRemoveListInterface> updateRemoveList(int) override { return nullptr; }
    model::AppCommonSortOption sortOption() const override { return m_sort; }
    void setSortOption(model::AppCommonSortOption option) override { m_sort = option; }
    model::SelectionFilterOption selectionOption() const override { return m_selection; }
    void setSelectionOption(model::SelectionFilterOption option) override { m_selection = option; }
    const std::string& filteringString() const override { return m_filter; }
    void setFilteringString(std::string filter) override { m_filter = std::move(filter); }
    // A real info item, so that a test can give the category a size and make the model take it for
    // one with earlier results.
    std::shared_ptr<model::ModelInfoItemInterface> modelInfo() override { return m_info; }
    DisplayElement element() const override { return m_element; }
    void deselectAll() override {}
    void selectAll() override {}
    void autoSelect() override {}
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                        const std::shared_ptr<foundation::BlockOperation>& operation,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>&) override
    {
        // Both holds need an operation; a call without one is logged at once. The test opens the
        // gate, while the second hold ends when the model cancels the operation.
        if (operation && gate)
            gate->pass();
        if (operation && holdUntilCancelled) {
            // Stands for a long computation that checks its operation between items.
            reached = true;
            // The limit is real time, not the fake clock, so that a cancel that never arrives ends
            // in a failed expectation instead of a hang.
            const auto limit = std::chrono::steady_clock::now() + 20s;
            while (!operation->isCancelled() && std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
        }
        std::string text = "take " + name() + " " + std::to_string(roots.size());
        // Checked after the holds, so the entry tells how the work ended: two roots give "take 0
        // 2", and one root in an operation cancelled on the way gives "take 0 1 cancelled".
        if (operation && operation->isCancelled())
            text += " cancelled";
        m_log->add(text);
    }
    void buildGroups(std::shared_ptr<model::DuplicatesSearchResult> result,
                     std::weak_ptr<model::RawScanProgressListener>,
                     std::shared_ptr<foundation::BlockOperation>) override
    {
        // A null result is logged as "empty", which is what a stopped scan leaves in the log. The
        // delegate is told before the call returns, on the caller's thread, so the model hears at
        // once that the groups are built.
        m_log->add(std::string("duplicates ") + (result ? "result" : "empty"));
        if (auto delegate = m_delegate.lock())
            delegate->duplicatesModelDidBuildGroups();
    }
    std::shared_ptr<model::GroupItemInterface> groupForItem(const filetree::FileSystemItem&) override
    {
        return nullptr;
    }
    void setDelegate(std::weak_ptr<model::DuplicatesModelDelegate> delegate) override { m_delegate = delegate; }
    void buildGroups(const std::optional<std::vector<filetree::FolderSystemItemPtr>>& roots,
                     std::weak_ptr<model::RawScanProgressListener>, std::shared_ptr<foundation::BlockOperation>,
                     std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>) override
    {
        m_log->add("same names " + (roots ? std::to_string(roots->size()) : std::string("none")));
    }
    void duplicatesDidChange() override { m_log->add("same names hears duplicates"); }
    void setDuplicatesScanningEnabled(bool enabled) override
    {
        m_log->add(std::string("same names with duplicates ") + (enabled ? "on" : "off"));
    }
    void setMinSameNamesFilesSize(std::int64_t) override {}
    void setDataSource(std::weak_ptr<model::SameNamesModelDataSource>) override {}

    // A plain pointer read by takeScanResult on the thread that runs it, so a test sets it before
    // the rescan. The two flags below are atomic; reached is polled by the test while the category
    // is at work.
    std::shared_ptr<Gate> gate;
    std::atomic<bool> holdUntilCancelled{false};
    std::atomic<bool> reached{false};

private:
    DisplayElement m_element;
    std::shared_ptr<Log> m_log;
    std::shared_ptr<model::StoredModelInfoItem> m_info;
    model::AppCommonSortOption m_sort = model::AppCommonSortOption::sizeDescending;
    model::SelectionFilterOption m_selection = model::SelectionFilterOption::all;
    std::string m_filter;
    std::weak_ptr<model::DuplicatesModelDelegate> m_delegate;
};

// Carries no groups but is not null, and that is what lets a category log "duplicates result"
// rather than "duplicates empty".
class EmptyResult final : public model::DuplicatesSearchResult {};

// Answers at once with an empty result, or waits at a gate until released or cancelled.
class FakeSearcher final : public model::DuplicatesSearcher {
public:
    FakeSearcher(std::shared_ptr<Gate> gate, std::shared_ptr<foundation::FakeClock> clock)
        : m_gate(std::move(gate)), m_clock(std::move(clock))
    {}
    // A std::thread that is still joinable when destroyed ends the process, so the search thread
    // is joined here. With a gate, that join returns only after release() or cancel() has opened
    // it.
    ~FakeSearcher() override
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    void addItems(std::vector<filetree::FileSystemItemPtr> items,
                  std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker>) override
    {
        added += items.size();
    }
    // Without a gate the listener hears the result and the end before start() returns. With one,
    // the answer comes later from a thread of its own. The clock moves in both cases, before any
    // answer is given.
    void start(std::weak_ptr<model::DuplicatesSearcherListener> listener) override
    {
        m_listener = listener;
        m_clock->advance(300ms);  // the search takes 0.3 s of the driver's clock
        if (!m_gate) {
            finish();
            return;
        }
        // Captures this without owning it; the join in the destructor keeps the object in place
        // until the thread is done.
        m_thread = std::thread([this] {
            m_gate->pass();
            finish();
        });
    }
    // Cancelling only opens the gate: the waiting thread then still delivers its result and the
    // end, so the driver is not left without an answer. A search without a gate has already
    // finished by then.
    void cancel() override
    {
        if (m_gate)
            m_gate->release();
    }
    std::atomic<std::size_t> added{0};

private:
    void finish()
    {
        // One lock covers both calls, so the listener stays alive from the result to the end of
        // the search. The result goes first, since the finish call carries none.
        if (auto listener = m_listener.lock()) {
            listener->searcherDidCollectResult(*this, std::make_shared<EmptyResult>());
            listener->searcherDidFinish(*this, true);
        }
    }
    std::shared_ptr<Gate> m_gate;
    std::shared_ptr<foundation::FakeClock> m_clock;
    std::weak_ptr<model::DuplicatesSearcherListener> m_listener;
    std::thread m_thread;
};

// The requester: records every state; can hold the folder questions open.
class RecordingDelegate final : public model::ScanProcessDelegate {
public:
    void scanProgressDidChange(const ScanProgressState& state) override
    {
        std::lock_guard lock(m_mutex);
        // In-progress updates depend on timing and are left out, so tests can compare the number
        // and order of the other states. Waiters are still woken for them and just check again.
        if (state.kind() != ScanProgressState::Case::inProgress)
            m_states.push_back(state);
        m_signal.notify_all();
    }
    void scanWillStart(model::AppModel&, const std::vector<std::string>& folders) override
    {
        std::lock_guard lock(m_mutex);
        willStartFolders = folders;
    }
    void askToSkipFolder(model::PathNoAccessType, const std::string& path,
                         std::function<void(bool)> completion) override
    {
        // A unique_lock, because the mutex is released by hand before the completion runs. The
        // completion may bring the next question or state straight back to this object on the same
        // thread, and locking a held std::mutex again would deadlock.
        std::unique_lock lock(m_mutex);
        asked.push_back(path);
        // The question stays open: the completion is kept and not called until the test takes it
        // out of heldAnswer and answers.
        if (holdQuestions) {
            heldAnswer = std::move(completion);
            m_signal.notify_all();
            return;
        }
        // Answers are used up in order, and an empty list means skip. With {false} the first
        // question is refused and a second one would be skipped.
        const bool skip = skipAnswers.empty() ? true : skipAnswers.front();
        if (!skipAnswers.empty())
            skipAnswers.erase(skipAnswers.begin());
        lock.unlock();
        completion(skip);
    }
    // With `askTogether`, every folder of a scan comes in one question,
    // answered with `skipTogether`.
    bool askToSkipFolders(const std::vector<model::PathNoAccessItem>& items,
                          std::function<void(bool)> completion) override
    {
        // False tells the model that no common question was put, and it then asks folder by folder
        // through askToSkipFolder.
        if (!askTogether)
            return false;
        {
            std::lock_guard lock(m_mutex);
            std::vector<std::string> paths;
            for (const auto& item : items)
                paths.push_back(item.path);
            askedTogether.push_back(std::move(paths));
        }
        completion(skipTogether);
        return true;
    }
    void scanCannotStart(ScanCanceledReason reason, std::function<void()> completion) override
    {
        {
            std::lock_guard lock(m_mutex);
            cannotStartReasons.push_back(reason);
        }
        completion();
    }

    // Waits (bounded) until a state of `kind` arrived; false when none did.
    bool waitFor(ScanProgressState::Case kind)
    {
        // Looks through the whole history, so a state that came before the call counts as well. A
        // delegate that has already seen one finished scan would therefore return at once, and a
        // repeated scan needs a delegate of its own.
        std::unique_lock lock(m_mutex);
        return m_signal.wait_for(lock, 20s, [&] {
            return std::any_of(m_states.begin(), m_states.end(), [&](const auto& s) { return s.kind() == kind; });
        });
    }
    bool waitForHeldQuestion()
    {
        std::unique_lock lock(m_mutex);
        return m_signal.wait_for(lock, 20s, [&] { return static_cast<bool>(heldAnswer); });
    }
    std::vector<ScanProgressState> states()
    {
        std::lock_guard lock(m_mutex);
        return m_states;
    }

    std::vector<std::string> willStartFolders;
    bool askTogether = false;
    bool skipTogether = true;
    std::vector<std::vector<std::string>> askedTogether;
    std::vector<std::string> asked;
    std::vector<bool> skipAnswers;
    std::vector<ScanCanceledReason> cannotStartReasons;
    bool holdQuestions = false;
    std::function<void(bool)> heldAnswer;

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::vector<ScanProgressState> m_states;
};

// A driver queue that drops every task, so the driver never runs by itself.
class DroppingQueue final : public foundation::SerialExecutor {
public:
    void async(foundation::Task) override {}
    void asyncAfter(foundation::Duration, foundation::Task) override {}
    void sync(foundation::Task task) override { task(); }
    bool isCurrent() const override { return false; }
};

// Hands the driver a real folder scanner and the fake searcher.
class Services final : public model::ScanDriverServicesFactory {
public:
    Services(std::shared_ptr<foundation::Executor> mainQueue, std::shared_ptr<foundation::FakeClock> clock)
        : m_mainQueue(std::move(mainQueue)), m_clock(std::move(clock))
    {}
    // Builds a scanner that reads the disk, so the files a test puts in its temporary folder are
    // what a scan finds.
    std::shared_ptr<filetree::FileScanner> makeFileScanner() override
    {
        filetree::FolderScannerEnvironment environment;
        environment.mainQueue = m_mainQueue;
        environment.openRoot = platform::LinuxBulkDirectoryRoot::opener();
        return filetree::FileScannerImpl::create(std::move(environment), [] {
            // The system exclusions of "/" and /mnt, no user folders.
            filetree::ExcludeCheckerEnvironment exclusions;
            exclusions.volumeMountRoots = {"/mnt"};
            exclusions.listFolder = &filetree::ExcludeCheckerEnvironment::listFolderOnDisk;
            return filetree::ExcludeChecker::create(true, exclusions);
        });
    }
    std::shared_ptr<model::DuplicatesSearcher> makeDuplicatesSearcher(std::int64_t) override
    {
        // The searcher takes the gate that is set at this moment, so searchGate must be filled
        // before the rescan; without one the search answers at once. lastSearcher keeps the object
        // alive after the driver is done with it, so a test can still read how many items were
        // added.
        auto searcher = std::make_shared<FakeSearcher>(searchGate, m_clock);
        lastSearcher = searcher;
        return searcher;
    }
    std::shared_ptr<Gate> searchGate;
    std::shared_ptr<FakeSearcher> lastSearcher;

private:
    std::shared_ptr<foundation::Executor> m_mainQueue;
    std::shared_ptr<foundation::FakeClock> m_clock;
};

// Holds the parts from which makeModel() builds a model, and the helpers that act on it. The
// members are public because the arrange functions of RefusalCase, which are not members, change
// settings and access through a reference to the fixture. Tests that need several models call
// TearDown() and SetUp() themselves between them.
class AppModelImplThreadTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The in-memory store must be in place before the settings are created, since they read
        // their stored scan folders from the standard store. It also keeps one test's settings
        // from reaching the next.
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
        home = temp.folder("home");
        temp.folder("home/Downloads");
        paths = std::make_shared<platform::PathsGenerator>(FixedUserFolders(home));
        settings = model::SettingsModelImpl::create(access, mainQueue, paths, [](const std::string&) {});
    }
    void TearDown() override
    {
        model.reset();
        foundation::SettingsStore::setStandard(nullptr);
    }

    void makeModel()
    {
        model::AppModelImpl::Parts parts;
        parts.accessController = access;
        parts.settings = settings;
        parts.queue = modelQueue;
        // Progress runs on the system clock, while the drivers get the fake one. What a test
        // measures on clock is therefore only the time that the search and the driver add.
        parts.scanProgress = model::ScanProgressModel::create(
            {progressQueue, progressListenerQueue, progressQueue, progressListenerQueue},
            std::make_shared<foundation::SystemClock>());
        parts.changeCenter = std::make_shared<model::AppContentModelChangeCenter>(mainQueue);
        parts.factory = std::make_shared<model::AppContentModelItemsFactory>(parts.changeCenter, modelQueue, nullptr,
                                                                             nullptr, nullptr);
        parts.submodelsOperations = std::make_shared<foundation::OperationQueue>("test.submodels", 1);
        for (DisplayElement element : model::allDisplayElements) {
            auto category = std::make_shared<RecordingCategory>(element, log);
            // The same object is kept twice: here with its recording type, for the test to steer,
            // and in Parts as the interface the model works with. Both arrays are indexed by
            // declaration index, not by raw value.
            categories[model::declarationIndex(element)] = category;
            parts.categories.models[model::declarationIndex(element)] = category;
        }
        // Two categories are also handed over in their special roles. They are the same objects as
        // in the list, so calls through either interface end up in one log.
        parts.categories.duplicates = category(DisplayElement::duplicateFiles);
        parts.categories.sameNames = category(DisplayElement::sameNameFiles);
        // Captures only shared state: the model queue may still run a body after the test ended.
        parts.makeScanDriver = [access = access, services = services, drivers = drivers,
                                clock = clock](std::int64_t minSize) {
            std::shared_ptr<foundation::SerialExecutor> queue;
            if (drivers->playedByTheTest)
                queue = std::make_shared<DroppingQueue>();
            else
                queue = std::make_shared<foundation::SerialQueue>("test.driver");
            auto driver = model::FullScanLogicModel::create(access, minSize, *services, queue, clock);
            std::lock_guard lock(drivers->mutex);
            // Both lists grow together under the mutex, so one index finds a driver and the queue
            // it runs on.
            drivers->list.push_back(driver);
            drivers->queues.push_back(queue);
            return driver;
        };
        model = model::AppModelImpl::create(std::move(parts));
    }

    std::shared_ptr<RecordingCategory> category(DisplayElement element) const
    {
        return categories[model::declarationIndex(element)];
    }

    // Runs `body` on the model queue after everything queued so far, including
    // bodies that queued requests post once more.
    void onModelQueue(std::function<void(model::AppModelImpl&)> body)
    {
        struct Hop final : model::CustomAppModelRequest {
            explicit Hop(PerformBlock block) : CustomAppModelRequest(std::move(block)) {}
        };
        std::promise<void> done;
        // The first hop runs after all that is queued now; the second is posted from inside it and
        // so lands behind whatever those earlier requests posted in turn. Work that needs another
        // round is not covered, and a test then calls this helper twice.
        model->perform(std::make_shared<Hop>([&](model::AppModelImpl& m) {
            m.perform(std::make_shared<Hop>([&](model::AppModelImpl& inner) {
                body(inner);
                done.set_value();
            }));
        }));
        // Blocks the test thread until body has run, which keeps the locals captured by reference
        // valid. Called on the model queue itself, it would wait for a task that cannot start. An
        // ASSERT inside body leaves only body.
        done.get_future().wait();
    }

    void setScanFolders(const std::vector<std::string>& folders)
    {
        // Takes out the folders already in the settings first, so a scan covers just the given
        // ones in the given order. With an empty list no folder is left, which is the no-folder
        // refusal.
        for (const auto& existing : settings->scanDirectoriesPaths())
            settings->removeScanPath(existing);
        for (const auto& folder : folders)
            settings->addScanPath(folder);
    }
    // Only posts the request, so the scan may not even have begun when it returns. Tests follow it
    // with a wait on the delegate or with onModelQueue().
    void rescan() { model->perform(std::make_shared<model::RescanRequest>(delegate)); }
    std::vector<std::string> entries() { return log->snapshot(); }
    bool logged(const std::string& entry)
    {
        auto all = entries();
        return std::find(all.begin(), all.end(), entry) != all.end();
    }
    // A missing entry gives the number of entries, so it would compare as later than all others.
    // Check with logged() before relying on an order.
    std::size_t indexOf(const std::string& entry)
    {
        auto all = entries();
        return static_cast<std::size_t>(std::find(all.begin(), all.end(), entry) - all.begin());
    }

    testsupport::TempDir temp;
    std::string home;
    std::shared_ptr<FakeAccessController> access = std::make_shared<FakeAccessController>();
    std::shared_ptr<foundation::SerialQueue> mainQueue = std::make_shared<foundation::SerialQueue>("test.main");
    std::shared_ptr<foundation::SerialQueue> modelQueue = std::make_shared<foundation::SerialQueue>("test.model");
    std::shared_ptr<foundation::SerialQueue> progressQueue = std::make_shared<foundation::SerialQueue>("test.progress");
    std::shared_ptr<foundation::SerialQueue> progressListenerQueue =
        std::make_shared<foundation::SerialQueue>("test.progress.listener");
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
    std::shared_ptr<platform::PathsGenerator> paths;
    std::shared_ptr<model::SettingsModelImpl> settings;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::array<std::shared_ptr<RecordingCategory>, 7> categories;
    std::shared_ptr<Services> services = std::make_shared<Services>(mainQueue, clock);
    struct Drivers {
        std::mutex mutex;
        std::vector<std::shared_ptr<model::FullScanLogicModel>> list;
        std::vector<std::shared_ptr<foundation::SerialExecutor>> queues;
        // Drivers get a queue that runs nothing: the test plays their reports.
        bool playedByTheTest = false;
        std::size_t count()
        {
            std::lock_guard lock(mutex);
            return list.size();
        }
        // The folder text the driver was started with, read on its queue.
        std::optional<std::string> description(std::size_t index)
        {
            std::lock_guard lock(mutex);
            std::optional<std::string> text;
            // The driver's state is read on the driver's own queue, and sync returns only when the
            // text is set. The captures by reference rely on that.
            queues.at(index)->sync([&] { text = list.at(index)->scanFolderDescription(); });
            return text;
        }
    };
    std::shared_ptr<Drivers> drivers = std::make_shared<Drivers>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<model::AppModelImpl> model;
};

// ---- the checks before a scan, in their order

struct RefusalCase {
    // One row of the refusal table: arrange spoils the conditions for a scan, withContent plays
    // the results of an earlier one, and the other two name what the requester must hear. An empty
    // asked means that scanCannotStart must not be called at all.
    const char* name;
    std::function<void(AppModelImplThreadTest&)> arrange;
    bool withContent;
    std::optional<ScanCanceledReason> asked;  // scanCannotStart's reason
    ScanCanceledReason final;
};

TEST_F(AppModelImplThreadTest, RefusalsComeInTheirOrderWithTheirReasons)
{
    const auto noCategories = [](AppModelImplThreadTest& t) {
        for (DisplayElement element : model::allDisplayElements)
            t.settings->setCategory(element, false);
    };
    const auto noFolders = [](AppModelImplThreadTest& t) { t.setScanFolders({}); };
    // Home is itself a scan folder here. The other folder can be read, yet the scan is refused
    // rather than run on the rest.
    const auto homeLocked = [](AppModelImplThreadTest& t) {
        t.setScanFolders({t.home, t.temp.folder("other")});
        t.access->homeAccessible = false;
    };
    const auto noneReadable = [](AppModelImplThreadTest& t) {
        const std::string locked = t.temp.folder("locked");
        t.setScanFolders({locked});
        t.access->unlistable = {locked};
    };
    // Categories are checked before folders, so with both missing the reason is
    // noSelectedCategories. Earlier content adds a scanCannotStart call, except for the locked
    // home. After that call a folder refusal ends as userCanceled, while the category refusal
    // keeps its own reason.
    const std::vector<RefusalCase> cases = {
        {"no category", noCategories, false, std::nullopt, ScanCanceledReason::noSelectedCategories},
        {"no category, earlier results", noCategories, true, ScanCanceledReason::noSelectedCategories,
         ScanCanceledReason::noSelectedCategories},
        {"no category and no folder",
         [&](AppModelImplThreadTest& t) {
             noCategories(t);
             noFolders(t);
         },
         false, std::nullopt, ScanCanceledReason::noSelectedCategories},
        {"no folder", noFolders, false, std::nullopt, ScanCanceledReason::noDirectoriesForScan},
        {"no folder, earlier results", noFolders, true, ScanCanceledReason::noDirectoriesForScan,
         ScanCanceledReason::userCanceled},
        {"home not readable, another folder is", homeLocked, true, std::nullopt,
         ScanCanceledReason::cantAccessUserHomeFolder},
        {"no readable folder", noneReadable, false, std::nullopt, ScanCanceledReason::noAccessibleFolders},
        {"no readable folder, earlier results", noneReadable, true, ScanCanceledReason::noAccessibleFolders,
         ScanCanceledReason::userCanceled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh model, so the fixture is rebuilt by hand. The framework's own
        // SetUp() and TearDown() pair up with the first and the last call made here.
        TearDown();
        SetUp();
        access->homeAccessible = true;
        // SetUp() does not replace these three. They have to be new before makeModel(), which
        // hands log and drivers to the new model's parts; otherwise states and counts of earlier
        // rows would be mixed in.
        log = std::make_shared<Log>();
        delegate = std::make_shared<RecordingDelegate>();
        drivers = std::make_shared<Drivers>();
        makeModel();
        c.arrange(*this);
        if (c.withContent)
            category(DisplayElement::downloads)->modelInfo()->setSize(5);
        rescan();
        onModelQueue([](model::AppModelImpl&) {});
        const auto states = delegate->states();
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0], ScanProgressState::canceled(c.final));
        if (c.asked)
            EXPECT_EQ(delegate->cannotStartReasons, std::vector<ScanCanceledReason>{*c.asked});
        else
            EXPECT_TRUE(delegate->cannotStartReasons.empty());
        EXPECT_EQ(drivers->count(), 0u) << "no scan may start";
    }
}

TEST_F(AppModelImplThreadTest, UnreadableFoldersAreAskedAboutLastFirstAndARefusalCancels)
{
    makeModel();
    const std::string a = temp.folder("a"), b = temp.folder("b"), c = temp.folder("c");
    setScanFolders({a, b, c});
    access->unlistable = {a, c};
    // Questions go from the last folder to the first, so c comes before a. The single answer false
    // refuses c, and a is never asked about.
    delegate->skipAnswers = {false};
    rescan();
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::canceled));
    EXPECT_EQ(delegate->asked, std::vector<std::string>{c});  // the first refusal ends the questions
    EXPECT_EQ(delegate->states().back(), ScanProgressState::canceled(ScanCanceledReason::userCanceled));
    EXPECT_EQ(delegate->states().front(), ScanProgressState::processingNotExistPaths());
    EXPECT_EQ(drivers->count(), 0u);
}

TEST_F(AppModelImplThreadTest, ASkippedFolderIsNotScanned)
{
    makeModel();
    const std::string a = temp.folder("a"), b = temp.folder("b");
    temp.file("a/one.bin", 100);
    temp.file("b/two.bin", 100);
    setScanFolders({a, b});
    access->unlistable = {b};  // exists, but the user is told it cannot be read and skips it
    rescan();
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
    EXPECT_EQ(delegate->asked, std::vector<std::string>{b});
    EXPECT_EQ(delegate->willStartFolders, std::vector<std::string>{a});
    onModelQueue([&](model::AppModelImpl& m) {
        ASSERT_EQ(m.rootItems().size(), 1u);
        EXPECT_EQ(m.rootItems()[0]->path(), a);
    });
}

// Every folder that cannot be scanned comes in one question, once per run:
// a rescan asks again only about a folder that newly cannot be scanned.
TEST_F(AppModelImplThreadTest, TheFoldersThatCannotBeScannedAreAskedAboutTogetherOncePerRun)
{
    makeModel();
    const std::string a = temp.folder("a"), b = temp.folder("b"), c = temp.folder("c"), d = temp.folder("d");
    setScanFolders({a, b, c, d});
    access->unlistable = {b, c};
    delegate->askTogether = true;
    delegate->skipTogether = true;
    rescan();
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
    EXPECT_EQ(delegate->askedTogether, (std::vector<std::vector<std::string>>{{b, c}}));
    EXPECT_TRUE(delegate->asked.empty()) << "no question a folder";
    EXPECT_EQ(delegate->willStartFolders, (std::vector<std::string>{a, d}));

    for (const bool newlyUnreadable : {false, true}) {
        SCOPED_TRACE(newlyUnreadable ? "a folder newly unreadable" : "the same folders");
        // b and c were skipped in the first run and are remembered by the model. Only d is new, so
        // the question is {d} and a alone is left to scan; in the round before, nothing is asked
        // and a and d are scanned.
        if (newlyUnreadable)
            access->unlistable = {b, c, d};
        // A new delegate, as waitFor() on the old one would be satisfied by the first scan's
        // finished state.
        auto again = std::make_shared<RecordingDelegate>();
        again->askTogether = true;
        again->skipTogether = true;
        model->perform(std::make_shared<model::RescanRequest>(again));
        ASSERT_TRUE(again->waitFor(ScanProgressState::Case::finished));
        const std::vector<std::vector<std::string>> asked =
            newlyUnreadable ? std::vector<std::vector<std::string>>{{d}} : std::vector<std::vector<std::string>>{};
        const std::vector<std::string> scanned =
            newlyUnreadable ? std::vector<std::string>{a} : std::vector<std::string>{a, d};
        EXPECT_EQ(again->askedTogether, asked);
        EXPECT_EQ(again->willStartFolders, scanned);
    }

    // A refusal skips nothing: the next scan asks again.
    auto refusing = std::make_shared<RecordingDelegate>();
    // b, c and d can be read again, so the one unreadable folder is one that has not been skipped
    // so far.
    access->unlistable = {a};
    refusing->askTogether = true;
    refusing->skipTogether = false;
    model->perform(std::make_shared<model::RescanRequest>(refusing));
    ASSERT_TRUE(refusing->waitFor(ScanProgressState::Case::canceled));
    EXPECT_EQ(refusing->askedTogether, (std::vector<std::vector<std::string>>{{a}}));
}

// At start the stored scan folders are resolved on a queue of their own. A
// scan asked for meanwhile waits for them: it starts with the resolved list
// only (one folder under two spellings is one), and asks once about every
// missing folder, after the resolution.
TEST_F(AppModelImplThreadTest, AScanAskedForWhileTheStoredFoldersAreResolvedWaitsForThem)
{
    const std::string a = temp.folder("a"), b = temp.folder("b");
    std::filesystem::create_directory_symlink(a, temp.pathOf("link-to-a"));
    const std::string gone = temp.pathOf("gone"), alsoGone = temp.pathOf("also-gone");
    // Stored before the settings are created below, which read this list. Of the five entries, the
    // link and the path with a trailing slash both resolve to a, and two do not exist, so a and b
    // remain to be scanned.
    foundation::SettingsStore::standard()->setObject(
        "pathsSaveKey",
        foundation::StoredValue(foundation::StoredArray{
            foundation::StoredValue(temp.pathOf("link-to-a")), foundation::StoredValue(gone),
            foundation::StoredValue(a + "/"), foundation::StoredValue(b), foundation::StoredValue(alsoGone)}));
    auto resolution = std::make_shared<foundation::ManualExecutor>();
    settings = model::SettingsModelImpl::create(access, mainQueue, paths, {}, {}, resolution);
    makeModel();
    delegate->askTogether = true;
    rescan();
    // The request has gone through the model queue, and so has anything it posted there.
    onModelQueue([](model::AppModelImpl&) {});
    EXPECT_EQ(drivers->count(), 0u) << "no scan before the folders are resolved";
    EXPECT_TRUE(delegate->askedTogether.empty());
    EXPECT_TRUE(delegate->states().empty());

    // The five paths are resolved in one task. Once it has run, the waiting request goes on
    // without another rescan.
    ASSERT_EQ(resolution->runUntilIdle(), 1u);
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
    EXPECT_EQ(delegate->askedTogether, (std::vector<std::vector<std::string>>{{gone, alsoGone}}));
    EXPECT_TRUE(delegate->asked.empty()) << "no question a folder";
    EXPECT_EQ(delegate->willStartFolders, (std::vector<std::string>{a, b}));
    EXPECT_EQ(drivers->count(), 1u);
}

// ---- a whole scan

TEST_F(AppModelImplThreadTest, AScanOfTwoFoldersRunsTheCategoriesInOrderAndFinishes)
{
    makeModel();
    const std::string a = temp.folder("a"), b = temp.folder("b");
    temp.file("a/one.bin", 50000);
    temp.file("b/sub/two.bin", 50000);
    setScanFolders({a, b});
    const auto start = clock->now();
    rescan();
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
    onModelQueue([&](model::AppModelImpl& m) {
        ASSERT_EQ(m.rootItems().size(), 2u);
        EXPECT_EQ(m.rootItems()[0]->path(), a);
        EXPECT_EQ(m.rootItems()[1]->path(), b);
        EXPECT_FALSE(m.isScanCurrent());
    });
    EXPECT_EQ(delegate->willStartFolders, (std::vector<std::string>{a, b}));
    EXPECT_EQ(services->lastSearcher->added.load(), 2u);

    // Resets come in category order, for every category. The duplicate and same-names categories,
    // 2 and 3, get no takeScanResult but build groups in steps of their own after the flat ones.
    const std::vector<std::string> expected = {"reset 0 on", "reset 1 on", "reset 5 on", "reset 4 on", "reset 2 on",
                                               "reset 3 on", "reset 6 on", "same names with duplicates on",
                                               // flat categories and photo sessions, in category order, with both roots
                                               "take 0 2", "take 1 2", "take 5 2", "take 4 2", "take 6 2",
                                               "same names 2", "duplicates result", "same names hears duplicates"};
    EXPECT_EQ(entries(), expected);
    // The search took 0.3 s; the driver waited for the rest of the second.
    EXPECT_EQ(clock->now() - start, 1s);
}

TEST_F(AppModelImplThreadTest, WithoutTheDuplicateSearchTheScanHasNoMinimumAndSameNamesStillBuild)
{
    makeModel();
    settings->setCategory(DisplayElement::duplicateFiles, false);
    const std::string a = temp.folder("a");
    temp.file("a/one.bin", 10);
    setScanFolders({a});
    const auto start = clock->now();
    rescan();
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
    // No search is started, so neither its 0.3 s nor the driver's wait for the full second moves
    // the fake clock.
    EXPECT_EQ(clock->now() - start, 0s);
    EXPECT_TRUE(logged("reset 2 off"));
    EXPECT_TRUE(logged("same names with duplicates off"));
    EXPECT_TRUE(logged("same names 1"));
    EXPECT_FALSE(logged("duplicates result"));
}

TEST_F(AppModelImplThreadTest, ARescanWhileAScanRunsStartsNothing)
{
    makeModel();
    auto gate = std::make_shared<Gate>();
    category(DisplayElement::biggestFiles)->gate = gate;
    setScanFolders({temp.folder("a")});
    rescan();
    // The scan now stands in the work of a category. That work does not occupy the model queue, or
    // onModelQueue() below would hang.
    gate->waitUntilReached();
    auto second = std::make_shared<RecordingDelegate>();
    model->perform(std::make_shared<model::RescanRequest>(second));
    onModelQueue([](model::AppModelImpl&) {});
    EXPECT_TRUE(second->states().empty());
    EXPECT_EQ(drivers->count(), 1u);
    gate->release();
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
}

// ---- stops

void expectStoppedRoad(RecordingDelegate& delegate)
{
    // A stopped scan still ends as finished, not canceled, after passing through
    // finishingScanProcess. In these tests canceled is the end of a request that never became a
    // scan.
    ASSERT_TRUE(delegate.waitFor(ScanProgressState::Case::finished));
    const auto states = delegate.states();
    ASSERT_GE(states.size(), 2u);
    const auto finishing = std::find_if(states.begin(), states.end(), [](const auto& s) {
        return s.kind() == ScanProgressState::Case::finishingScanProcess;
    });
    ASSERT_NE(finishing, states.end());
    EXPECT_EQ(finishing->progressInfo()->userDisplayName, "Finishing scanning process");
    EXPECT_EQ(finishing->progressInfo()->progressDescription, "Please wait...");
}

TEST_F(AppModelImplThreadTest, AStopBeforeTheDriverReportedItsStartEndsTheScan)
{
    makeModel();
    setScanFolders({temp.folder("a")});
    rescan();
    // Both requests are queued in this order, so the stop is handled after the rescan, while the
    // driver reports its start from a queue of its own.
    model->perform(std::make_shared<model::StopScanRequest>());
    expectStoppedRoad(*delegate);
    // Every category switched on was emptied; no flat category got the roots.
    EXPECT_TRUE(logged("take 0 0"));
    EXPECT_TRUE(logged("duplicates empty"));
    EXPECT_TRUE(logged("same names none"));
    EXPECT_FALSE(logged("take 0 1"));
    onModelQueue([](model::AppModelImpl& m) { EXPECT_FALSE(m.isScanCurrent()); });
}

TEST_F(AppModelImplThreadTest, AStopWhileTheFolderQuestionIsOpenCancelsTheRequestAtOnce)
{
    makeModel();
    const std::string a = temp.folder("a"), b = temp.folder("b");
    setScanFolders({a, b});
    access->unlistable = {b};
    delegate->holdQuestions = true;
    rescan();
    ASSERT_TRUE(delegate->waitForHeldQuestion());
    model->perform(std::make_shared<model::StopScanRequest>());
    // Ended without waiting for an answer that may never come (its window gone).
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::canceled));
    EXPECT_EQ(delegate->states().back(), ScanProgressState::canceled(ScanCanceledReason::userCanceled));
    const std::size_t told = delegate->states().size();

    auto answer = std::move(delegate->heldAnswer);  // it holds the delegate: do not keep it there
    // A moved-from std::function has an unspecified value, so it is cleared by hand.
    delegate->heldAnswer = nullptr;
    answer(true);  // too late: dropped
    onModelQueue([](model::AppModelImpl&) {});
    EXPECT_EQ(delegate->states().size(), told);
    EXPECT_EQ(drivers->count(), 0u);

    // Nothing is left blocking: the next rescan asks again and scans.
    delegate->holdQuestions = false;
    // Uses the same delegate: it has seen only a canceled request so far, so waiting for finished
    // does refer to this scan. The question about b is answered with the default skip.
    rescan();
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
    EXPECT_EQ(delegate->willStartFolders, std::vector<std::string>{a});
    EXPECT_EQ(drivers->count(), 1u);
}

TEST_F(AppModelImplThreadTest, ARescanEndsTheOpenFolderQuestionAndItsLateAnswersAreDropped)
{
    makeModel();
    const std::string a = temp.folder("a"), b = temp.folder("b"), c = temp.folder("c");
    setScanFolders({a, b, c});
    access->unlistable = {b, c};
    delegate->holdQuestions = true;
    rescan();
    ASSERT_TRUE(delegate->waitForHeldQuestion());
    auto staleAnswer = std::move(delegate->heldAnswer);
    delegate->heldAnswer = nullptr;
    EXPECT_EQ(delegate->asked, std::vector<std::string>{c});

    // The shell never answered (its window gone) and asks for a scan again.
    auto second = std::make_shared<RecordingDelegate>();
    model->perform(std::make_shared<model::RescanRequest>(second));
    // The new request closes the old question, and the old requester is told userCanceled even
    // though it never answered.
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::canceled));
    EXPECT_EQ(delegate->states().back(), ScanProgressState::canceled(ScanCanceledReason::userCanceled));
    ASSERT_TRUE(second->waitFor(ScanProgressState::Case::finished));
    EXPECT_EQ(second->asked, (std::vector<std::string>{c, b}));
    EXPECT_EQ(second->willStartFolders, std::vector<std::string>{a});
    EXPECT_EQ(drivers->count(), 1u);

    // A late "skip" to the first request's question neither asks its next
    // question nor starts a scan.
    staleAnswer(true);
    onModelQueue([](model::AppModelImpl&) {});
    EXPECT_EQ(delegate->asked, std::vector<std::string>{c});
    EXPECT_EQ(delegate->states().back(), ScanProgressState::canceled(ScanCanceledReason::userCanceled));
    EXPECT_EQ(drivers->count(), 1u);
}

TEST_F(AppModelImplThreadTest, AtItsStartAScanCountsOnlyTheFoldersNotSkippedAndLetsGoOfTheOldTree)
{
    // The driver's queue drops its tasks, so the only driver reports the model gets are those the
    // test makes below.
    drivers->playedByTheTest = true;
    makeModel();
    const std::string a = temp.folder("a"), b = temp.folder("b"), c = temp.folder("c");
    setScanFolders({a, b, c});
    access->unlistable = {b};  // skipped by the user

    // A node of an earlier scan, still observed in the tree change center.
    struct Observer final : model::FileTreeChangeObserver {
        void treeItemDescendantRemoved(filetree::FileSystemItem&) override {}
        void treeItemRemoved(filetree::FileSystemItem&) override {}
    };
    auto observer = std::make_shared<Observer>();
    const auto treeCenter = model->factory()->treeChangeCenter();
    // The registration is kept to the end of the test, so a later count of zero is the work of the
    // model and not of a released registration.
    auto registration = treeCenter->addObserver(observer, filetree::VolumeSystemItem::create("/earlier", 0, 0));
    ASSERT_EQ(treeCenter->observedItemCount(), 1u);

    rescan();
    // Twice: the answer to the folder question hops back once more before the driver is begun.
    onModelQueue([](model::AppModelImpl&) {});
    onModelQueue([](model::AppModelImpl&) {});
    ASSERT_EQ(drivers->count(), 1u);
    const auto driver = drivers->list[0];
    // The reports carry the driver the model created; one from another driver would be dropped.
    model->scanDidStart(driver);
    model->scanDidCompleteFolder(driver, filetree::VolumeSystemItem::create(a, 0, 0));
    onModelQueue([&](model::AppModelImpl& m) {
        ASSERT_TRUE(m.isScanCurrent());
        EXPECT_EQ(treeCenter->observedItemCount(), 0u) << "the old tree is let go when a scan starts";
        // One of the two folders scanned, not one of three.
        const auto folders = m.scanProgress()->computation(model::ComputationType::scanDirectories());
        ASSERT_TRUE(folders);
        // a is done and c is outstanding, which gives 1 / 2. Counting the skipped b would give 1 /
        // 3.
        EXPECT_DOUBLE_EQ(folders->progress().value(), 0.5);
    });
}

TEST_F(AppModelImplThreadTest, TheFolderTextIsTheSearchingTitleOfTheFirstCategoryOn)
{
    struct Case {
        std::vector<DisplayElement> off;
        std::optional<std::string> text;
    };
    // Each row switches off categories from the front of the category order, so the next one in
    // line names the text.
    const std::vector<Case> cases = {
        {{}, "Searching for largest files"},
        {{DisplayElement::biggestFiles, DisplayElement::downloads, DisplayElement::installerPackages},
         "Searching for screenshots"},
        {{DisplayElement::biggestFiles, DisplayElement::downloads, DisplayElement::installerPackages,
          DisplayElement::screenshots, DisplayElement::duplicateFiles},
         "Searching for same name files"},
    };
    const std::string a = temp.folder("a");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("none"));
        TearDown();
        SetUp();
        log = std::make_shared<Log>();
        delegate = std::make_shared<RecordingDelegate>();
        // The expected count of one and the index 0 hold only with a new driver list for each row.
        drivers = std::make_shared<Drivers>();
        makeModel();
        setScanFolders({a});
        for (DisplayElement element : c.off)
            settings->setCategory(element, false);
        rescan();
        ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
        ASSERT_EQ(drivers->count(), 1u);
        EXPECT_EQ(drivers->description(0), c.text);
    }
}

TEST_F(AppModelImplThreadTest, AStopDuringTheDuplicateSearchDeliversItsResultAndEmptiesTheCategories)
{
    makeModel();
    services->searchGate = std::make_shared<Gate>();
    setScanFolders({temp.folder("a")});
    rescan();
    services->searchGate->waitUntilReached();
    model->perform(std::make_shared<model::StopScanRequest>());
    expectStoppedRoad(*delegate);
    // Cancelling opens the gate and the searcher can still deliver a result, but the model has to
    // hand the category an empty one instead.
    EXPECT_TRUE(logged("duplicates empty"));
    EXPECT_FALSE(logged("duplicates result"));
}

TEST_F(AppModelImplThreadTest, AStopDuringTheCategoryWorkCancelsTheRunningOneAndDropsTheRest)
{
    makeModel();
    auto biggest = category(DisplayElement::biggestFiles);
    biggest->holdUntilCancelled = true;
    setScanFolders({temp.folder("a")});
    rescan();
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!biggest->reached && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_TRUE(biggest->reached);
    model->perform(std::make_shared<model::StopScanRequest>());
    expectStoppedRoad(*delegate);
    EXPECT_TRUE(logged("take 0 1 cancelled"));
    EXPECT_FALSE(logged("take 1 1"));  // waiting operations were dropped
    EXPECT_TRUE(logged("take 1 0"));   // and every category emptied
    // Emptying has to follow the cancelled work, which could otherwise write its results into a
    // category already cleared. Both entries were found above, so the places compared are real.
    EXPECT_GT(indexOf("take 1 0"), indexOf("take 0 1 cancelled"));
}

TEST_F(AppModelImplThreadTest, ReportsOfAForeignDriverAreDropped)
{
    makeModel();
    setScanFolders({temp.folder("a")});
    rescan();
    ASSERT_TRUE(delegate->waitFor(ScanProgressState::Case::finished));
    // A driver the model did not make. Its start must not set a current scan, and its folder must
    // not join the roots of the finished one.
    auto foreign = model::FullScanLogicModel::create(access, 0, *services,
                                                     std::make_shared<foundation::SerialQueue>("test.foreign"), clock);
    model->scanDidStart(foreign);
    model->scanDidCompleteFolder(foreign, filetree::VolumeSystemItem::create("/elsewhere", 0, 0));
    onModelQueue([](model::AppModelImpl& m) {
        EXPECT_FALSE(m.isScanCurrent());
        ASSERT_EQ(m.rootItems().size(), 1u);
        EXPECT_NE(m.rootItems()[0]->path(), "/elsewhere");
    });
}

// ---- requests

TEST_F(AppModelImplThreadTest, RequestsRunInOrderAndTheChangeCenterIsFlushedAfterEach)
{
    // Manual queues make the order exact.
    auto manualMain = std::make_shared<foundation::ManualExecutor>();
    // One manual executor serves as the model queue, as all four progress queues and for the
    // operations, so their work runs in one sequence on the test thread.
    auto manualModel = std::make_shared<foundation::ManualExecutor>();
    // No scan is started here, so the driver maker and the two special category roles are left
    // unset.
    model::AppModelImpl::Parts parts;
    parts.accessController = access;
    parts.settings = settings;
    parts.queue = manualModel;
    parts.scanProgress = model::ScanProgressModel::create({manualModel, manualModel, manualModel, manualModel},
                                                          std::make_shared<foundation::FakeClock>());
    parts.changeCenter = std::make_shared<model::AppContentModelChangeCenter>(manualMain);
    parts.factory = std::make_shared<model::AppContentModelItemsFactory>(parts.changeCenter, manualModel, nullptr,
                                                                         nullptr, nullptr);
    parts.submodelsOperations = std::make_shared<foundation::OperationQueue>("test.ops", 1, manualModel);
    for (DisplayElement element : model::allDisplayElements)
        parts.categories.models[model::declarationIndex(element)] = std::make_shared<RecordingCategory>(element, log);
    auto center = parts.changeCenter;
    auto m = model::AppModelImpl::create(std::move(parts));

    // A content object whose every change is seen by an observer on the main queue.
    struct Provider final : model::DisplayContentProvider {
        int value = 0;
        std::any currentContent() override { return value; }
    };
    struct Observer final : model::DisplayContentObserver {
        std::vector<int> seen;
        void contentDidChange(model::AppContentModelChangeCenter::Id, const std::any& content) override
        {
            seen.push_back(std::any_cast<int>(content));
        }
    };
    auto tracker = center->makeTracker();
    auto provider = std::make_shared<Provider>();
    auto observer = std::make_shared<Observer>();
    tracker.registerContentProvider(provider);
    tracker.addContentObserver(observer);

    struct Step final : model::CustomAppModelRequest {
        explicit Step(PerformBlock block) : CustomAppModelRequest(std::move(block)) {}
    };
    std::vector<std::string> order;
    // i is captured by value because the steps run after the loop has ended; the other locals are
    // captured by reference and outlive the executor run.
    for (int i = 1; i <= 3; ++i) {
        m->perform(std::make_shared<Step>([&, i](model::AppModelImpl&) {
            // The delivery of the previous request's change is already on its way.
            order.push_back("request " + std::to_string(i) + " sees " + std::to_string(manualMain->pendingCount()) +
                            " pending");
            provider->value = i;
            tracker.contentChanged();
        }));
    }
    EXPECT_TRUE(order.empty());  // perform never runs the request on the caller's thread
    // Deliveries to the main queue pile up while the model queue runs, because manualMain is not
    // run until later. The pending count therefore grows by one a request: 0, 1, 2.
    manualModel->runUntilIdle();
    EXPECT_EQ(
        order,
        (std::vector<std::string>{"request 1 sees 0 pending", "request 2 sees 1 pending", "request 3 sees 2 pending"}));
    // By now the provider holds 3, yet the observer gets 1, 2, 3. Each delivery carries the
    // content taken at the flush after its request, not the value at the time of delivery.
    manualMain->runUntilIdle();
    EXPECT_EQ(observer->seen, (std::vector<int>{1, 2, 3}));

    // The answers of the model core's own requests, and the notice of a
    // changed filter: for the category that changed, once.
    struct OptionLog final : model::SelectionOptionObserver {
        void selectionOptionDidChange(DisplayElement element, model::SelectionFilterOption option) override
        {
            seen.emplace_back(element, option);
        }
        std::vector<std::pair<DisplayElement, model::SelectionFilterOption>> seen;
    };
    auto options = std::make_shared<OptionLog>();
    m->addSelectionOptionObserver(options);
    // Two layers: the outer optional tells whether the answer came at all, the inner one is the
    // answer, with nullopt for no category.
    std::optional<std::optional<DisplayElement>> found;
    m->perform(std::make_shared<model::FindCategoryWithContentRequest>(
        DisplayElement::biggestFiles, [&](std::optional<DisplayElement> e) { found = e; }));
    m->perform(std::make_shared<model::SetSelectionOptionRequest>(model::SelectionFilterOption::selected,
                                                                  DisplayElement::screenshots));
    std::optional<model::GetAppTabsRequest::Tabs> tabs;
    m->perform(std::make_shared<model::GetAppTabsRequest>([&](model::GetAppTabsRequest::Tabs t) { tabs = t; }));
    manualModel->runUntilIdle();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, std::nullopt);  // no category has content yet
    EXPECT_EQ(m->selectionOption(DisplayElement::screenshots), model::SelectionFilterOption::selected);
    EXPECT_EQ(m->selectionOption(DisplayElement::downloads), model::SelectionFilterOption::all);
    m->perform(std::make_shared<model::SetSelectionOptionRequest>(model::SelectionFilterOption::selected,
                                                                  DisplayElement::screenshots));
    manualModel->runUntilIdle();
    EXPECT_EQ(options->seen,
              (std::vector<std::pair<DisplayElement, model::SelectionFilterOption>>{
                  {DisplayElement::screenshots, model::SelectionFilterOption::selected}}))
        << "setting the same filter again tells nothing";
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->size(), 7u);
    // The test gives up the model first and then moves both executors on by a second, so delayed
    // work falls due while the locals it may refer to still exist.
    m.reset();
    manualModel->advanceBy(1s);
    manualMain->advanceBy(1s);
}

}  // namespace
