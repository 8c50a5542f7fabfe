/*
 * Turns requests, user actions and the scan driver's reports into blocks on one serial queue, so
 * the scan state can change hands there without a lock. A scan passes from startScan through the
 * checks and any questions to beginScan, which starts a driver. The driver's reports then queue
 * the category computations, and a closing operation ends the scan. The driver sits in
 * m_requestedScanModel until its start is reported and in m_currentScanModel after that; reports
 * of another driver are dropped. A stop sets m_isScanWasBreak, and the scan then ends through
 * endStoppedScan instead of the closing operation.
 */
#include "model/app/AppModelImpl.h"

#include "model/app/DisplayElementTexts.h"
#include "model/progress/ComputationType.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace tdl::model {

namespace {

constexpr const char* kFinishingTitle = "Finishing scanning process";
constexpr const char* kFinishingDescription = "Please wait...";

}  // namespace

// Wiring happens here and not in the constructor because the parts are handed a shared pointer to
// the model, which exists only once make_shared has returned. The duplicates and same-names faces
// may be null, and are then left unwired.
std::shared_ptr<AppModelImpl> AppModelImpl::create(Parts parts)
{
    auto model = std::make_shared<AppModelImpl>(std::move(parts));
    model->m_changeCenter->setActionPerformer(model);
    if (model->m_categories.sameNames)
        model->m_categories.sameNames->setDataSource(model);
    if (model->m_categories.duplicates)
        model->m_categories.duplicates->setDelegate(model);
    // Fills the atomic copies before anyone can ask, so selectionOption() answers with the
    // categories' own options even before the first request.
    model->refreshSelectionOptions();
    return model;
}

AppModelImpl::AppModelImpl(Parts parts)
    : m_accessController(std::move(parts.accessController)), m_settings(std::move(parts.settings)),
      m_scanProgress(std::move(parts.scanProgress)), m_queue(std::move(parts.queue)),
      m_changeCenter(std::move(parts.changeCenter)), m_factory(std::move(parts.factory)),
      m_submodelsOperations(std::move(parts.submodelsOperations)), m_categories(std::move(parts.categories)),
      m_makeScanDriver(std::move(parts.makeScanDriver)),
      m_acceptabilityChecker(std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>())
{
    // Every slot must hold a model, since subModel() callers dereference the result unchecked. The
    // check vanishes in builds with NDEBUG, which is why the loop variable may be unused.
    for ([[maybe_unused]] const auto& model : m_categories.models)
        assert(model);
}

// ---- AppModel

void AppModelImpl::onQueue(std::function<void(AppModelImpl&)> body)
{
    // The queued block holds the model weakly: pending work doesn't prolong its life, and a body
    // whose model is gone is dropped without running.
    m_queue->async([weak = weak_from_this(), body = std::move(body)] {
        if (auto self = weak.lock())
            body(*self);
    });
}

void AppModelImpl::perform(std::shared_ptr<AppModelRequest> request)
{
    m_queue->async([weak = weak_from_this(), request = std::move(request)]() mutable {
        auto self = weak.lock();
        if (!self)
            return;
        request->performBlock()(*self);
        request.reset();  // the request's captures go before the flush
        // The options are refreshed before the flush, so whoever reacts to the flush and calls
        // selectionOption() already reads the new value.
        self->refreshSelectionOptions();
        self->m_changeCenter->flushChangedContent();
    });
}

// Reads only an atomic copy and never the category model, which belongs to other threads. A change
// made by a request is therefore visible here only after the refresh that follows it.
SelectionFilterOption AppModelImpl::selectionOption(DisplayElement element) const
{
    return static_cast<SelectionFilterOption>(m_selectionOptions[declarationIndex(element)].load());
}

void AppModelImpl::refreshSelectionOptions()
{
    std::vector<std::pair<DisplayElement, SelectionFilterOption>> changed;
    for (DisplayElement element : allDisplayElements) {
        const auto option = subModel(element)->selectionOption();
        // exchange() stores the new option and yields the old one in one step. With 1 stored and 2
        // reported, the category is noted as changed; the next refresh finds 2 against 2 and tells
        // nobody.
        const int before = m_selectionOptions[declarationIndex(element)].exchange(static_cast<int>(option));
        if (before != static_cast<int>(option))
            changed.emplace_back(element, option);
    }
    if (changed.empty())
        return;
    // Observers are collected as strong pointers under the lock and called after it is released.
    // An observer may thus add another from its callback without locking the mutex twice, and none
    // can be destroyed during its call.
    std::vector<std::shared_ptr<SelectionOptionObserver>> observers;
    {
        std::lock_guard lock(m_selectionOptionObserversMutex);
        auto& held = m_selectionOptionObservers;
        held.erase(std::remove_if(held.begin(), held.end(), [](const auto& weak) { return weak.expired(); }),
                   held.end());
        for (const auto& weak : held)
            if (auto observer = weak.lock())
                observers.push_back(std::move(observer));
    }
    for (const auto& [element, option] : changed)
        for (const auto& observer : observers)
            observer->selectionOptionDidChange(element, option);
}

void AppModelImpl::addSelectionOptionObserver(std::weak_ptr<SelectionOptionObserver> observer)
{
    // The new observer isn't told the present options, only later changes. Nothing filters
    // duplicates, so an observer added twice is told twice.
    std::lock_guard lock(m_selectionOptionObserversMutex);
    m_selectionOptionObservers.push_back(std::move(observer));
}

const std::shared_ptr<AppCommonSubModel>& AppModelImpl::subModel(DisplayElement element) const
{
    return m_categories.models[declarationIndex(element)];
}

bool AppModelImpl::hasContent() const
{
    return std::any_of(allDisplayElements.begin(), allDisplayElements.end(),
                       [&](DisplayElement element) { return subModel(element)->modelInfo()->size() > 0; });
}

// Answers exactly once, before returning. Nothing is given in two cases: the asked category has
// content itself, or no category has any. If the asked one is empty and others are not, the first
// of those in the order of allDisplayElements is given.
void AppModelImpl::findCategoryWithContent(DisplayElement element,
                                           const std::function<void(std::optional<DisplayElement>)>& completion)
{
    if (subModel(element)->modelInfo()->size() >= 1) {
        completion(std::nullopt);
        return;
    }
    for (DisplayElement candidate : allDisplayElements) {
        if (subModel(candidate)->modelInfo()->size() > 0) {
            completion(candidate);
            return;
        }
    }
    completion(std::nullopt);
}

// ---- actions and flushes

void AppModelImpl::performAction(std::shared_ptr<AppContentModelAction> action)
{
    // Follows the same order as perform(): the change, then the options, then the flush.
    onQueue([action = std::move(action)](AppModelImpl& self) {
        action->performBlock()();
        self.refreshSelectionOptions();
        self.m_changeCenter->flushChangedContent();
    });
}

void AppModelImpl::scheduleContentNotification()
{
    // Called with the center's lock held: only enqueue.
    m_queue->asyncAfter(std::chrono::milliseconds(100), [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->m_changeCenter->flushChangedContent();
    });
}

void AppModelImpl::duplicatesModelDidBuildGroups()
{
    // Hops to the model queue because isScanning() reads m_modelsForScanning, which only that
    // queue may touch. The news is passed on only when same names take part in the scan.
    onQueue([](AppModelImpl& self) {
        if (self.isScanning(DisplayElement::sameNameFiles) && self.m_categories.sameNames)
            self.m_categories.sameNames->duplicatesDidChange();
    });
}

std::shared_ptr<GroupItemInterface> AppModelImpl::duplicatesGroup(const filetree::FileSystemItem& item)
{
    return m_categories.duplicates ? m_categories.duplicates->groupForItem(item) : nullptr;
}

// ---- start of a scan

void AppModelImpl::startScan(std::shared_ptr<ScanProcessDelegate> delegate)
{
    // A scan reads the scan folders: it waits until the stored ones are
    // resolved (they are at once but at start), then goes once more through
    // the queue, so the body runs after every block already queued.
    m_settings->whenScanFoldersResolved([weak = weak_from_this(), delegate = std::move(delegate)] {
        if (auto self = weak.lock())
            self->onQueue([delegate](AppModelImpl& model) { model.startScanNow(delegate); });
    });
}

// With earlier results on screen, the delegate first explains askReason, and the cancelled state
// with finalReason follows only when it calls back. Without results, the cancelled state carries
// askReason at once. For an empty folder list this means an explanation of noDirectoriesForScan
// and then userCanceled, or just noDirectoriesForScan.
void AppModelImpl::refuse(const std::shared_ptr<ScanProcessDelegate>& delegate, ScanCanceledReason askReason,
                          ScanCanceledReason finalReason)
{
    if (hasContent()) {
        delegate->scanCannotStart(askReason, [delegate, finalReason] {
            delegate->scanProgressDidChange(ScanProgressState::canceled(finalReason));
        });
    } else {
        delegate->scanProgressDidChange(ScanProgressState::canceled(askReason));
    }
}

void AppModelImpl::startScanNow(const std::shared_ptr<ScanProcessDelegate>& delegate)
{
    // A scan under way, or one begun whose driver has not reported its start
    // yet: nothing starts.
    if (m_currentScanModel || m_requestedScanModel) {
        // A current driver without a total progress answers the new delegate with a finished
        // state. In the other cases the request ends here without any report.
        if (m_currentScanModel && !m_scanProgress->totalProgress())
            delegate->scanProgressDidChange(ScanProgressState::finished());
        return;
    }
    // A request still waiting for answers about unreadable folders ends here:
    // the new one replaces it.
    cancelOpenQuestion();
    if (!m_settings->hasEnabledCategory()) {
        refuse(delegate, ScanCanceledReason::noSelectedCategories, ScanCanceledReason::noSelectedCategories);
        return;
    }
    if (m_settings->scanDirectoriesPaths().empty()) {
        refuse(delegate, ScanCanceledReason::noDirectoriesForScan, ScanCanceledReason::userCanceled);
        return;
    }
    // This check doesn't go through refuse(): the cancel is reported directly, even when earlier
    // results are on screen.
    if (m_settings->isHomeFolderInScanList() && !m_accessController->isHomeFolderAccessible()) {
        delegate->scanProgressDidChange(ScanProgressState::canceled(ScanCanceledReason::cantAccessUserHomeFolder));
        return;
    }
    if (m_settings->areAllScanFoldersInaccessible()) {
        refuse(delegate, ScanCanceledReason::noAccessibleFolders, ScanCanceledReason::userCanceled);
        return;
    }

    std::vector<PathNoAccessItem> withoutAccess = m_settings->pathsWithoutAccess();
    if (withoutAccess.empty()) {
        beginScan(delegate, {});
        return;
    }
    if (!hasContent())
        delegate->scanProgressDidChange(ScanProgressState::processingNotExistPaths());

    // The list is filled before the folders skipped earlier are removed from the questions,
    // because those must stay out of the scan too. If /a was skipped before and /b is new, both
    // are excluded but only /b is asked about.
    std::vector<std::string> excluded;
    excluded.reserve(withoutAccess.size());
    for (const auto& item : withoutAccess)
        excluded.push_back(item.path);
    // Folders the user chose to skip once are not asked about again while
    // the application runs; only new ones are.
    std::erase_if(withoutAccess, [&](const PathNoAccessItem& item) { return m_skippedFolders.count(item.path) != 0; });
    if (withoutAccess.empty()) {
        beginScan(delegate, excluded);
        return;
    }
    // From here until the continuation runs, the request counts as open, and a stop or a new
    // request ends it through cancelOpenQuestion().
    m_askingToSkipFolders = true;
    m_askingDelegate = delegate;
    // The open request is cleared before the scan begins. Were the flag still set, stopScan()
    // would only cancel a question and never reach the driver.
    askToSkipFolders(std::move(withoutAccess), delegate, [delegate, excluded](AppModelImpl& model, bool goOn) {
        model.m_askingToSkipFolders = false;
        model.m_askingDelegate.reset();
        if (!goOn) {
            delegate->scanProgressDidChange(ScanProgressState::canceled(ScanCanceledReason::userCanceled));
            return;
        }
        model.beginScan(delegate, excluded);
    });
}

// Offers the delegate all folders in one question and falls back to one question per folder when
// it declines. Folders are remembered only on a final yes: if the first of two is skipped and the
// second refused, neither is remembered, and both are asked about next time.
void AppModelImpl::askToSkipFolders(std::vector<PathNoAccessItem> items, std::shared_ptr<ScanProcessDelegate> delegate,
                                    Continuation continuation)
{
    // Skipped folders are remembered for the rest of the run.
    Continuation remembering = [items, continuation](AppModelImpl& model, bool goOn) {
        if (goOn) {
            for (const auto& item : items)
                model.m_skippedFolders.insert(item.path);
        }
        continuation(model, goOn);
    };
    // The question has its own number: its answer counts only while it is
    // the open one (not after a stop or a new scan).
    const std::uint64_t question = ++m_questionNumber;
    std::weak_ptr<AppModelImpl> weak = weak_from_this();
    const bool asked = delegate->askToSkipFolders(items, [weak, question, remembering](bool skip) {
        // The answer may come on any thread; the model holds itself weakly meanwhile.
        auto self = weak.lock();
        if (!self)
            return;
        // The flag and the number belong to the model queue, so the answer is checked there and
        // not on the thread it came from. A second call of the same completion finds the flag
        // cleared or another number, and is dropped.
        self->onQueue([question, remembering, skip](AppModelImpl& model) {
            if (!model.m_askingToSkipFolders || model.m_questionNumber != question)
                return;
            remembering(model, skip);
        });
    });
    // The items can be moved here because the remembering closure holds its own copy. The first
    // single question takes a fresh number: if the declined one had 5, this one has 6, and a
    // completion kept from number 5 no longer counts.
    if (!asked)
        askToSkipNextFolder(std::move(items), std::move(delegate), std::move(remembering));
}

// Asks about the last folder and, on a yes, comes back through the queue with the rest. For A, B,
// C the questions are C, B, A, and the call with an empty list reports success. The first no ends
// the chain with false, leaving the other folders unasked.
void AppModelImpl::askToSkipNextFolder(std::vector<PathNoAccessItem> remaining,
                                       std::shared_ptr<ScanProcessDelegate> delegate, Continuation continuation)
{
    if (remaining.empty()) {
        continuation(*this, true);
        return;
    }
    PathNoAccessItem item = std::move(remaining.back());
    remaining.pop_back();
    // Each question has its own number: an answer counts only while its
    // question is the open one (not after a stop, a new scan or a first answer).
    const std::uint64_t question = ++m_questionNumber;
    std::weak_ptr<AppModelImpl> weak = weak_from_this();
    delegate->askToSkipFolder(
        item.type, item.path, [weak, question, remaining = std::move(remaining), delegate, continuation](bool skip) {
            // The answer may come on any thread; the model holds itself weakly meanwhile.
            auto self = weak.lock();
            if (!self)
                return;
            self->onQueue([question, remaining, delegate, continuation, skip](AppModelImpl& model) {
                if (!model.m_askingToSkipFolders || model.m_questionNumber != question)
                    return;
                if (!skip) {
                    continuation(model, false);
                    return;
                }
                model.askToSkipNextFolder(remaining, delegate, continuation);
            });
        });
}

void AppModelImpl::cancelOpenQuestion()
{
    if (!m_askingToSkipFolders)
        return;
    m_askingToSkipFolders = false;
    ++m_questionNumber;  // a late answer finds another number
    // The delegate is told here because the continuation that would have reported to it no longer
    // runs.
    if (auto delegate = m_askingDelegate.lock())
        delegate->scanProgressDidChange(ScanProgressState::canceled(ScanCanceledReason::userCanceled));
    m_askingDelegate.reset();
}

// Prepares everything a driver needs and starts it. The call to start() comes last, so the
// requested driver, its paths, the stop flag and the checker are set for this scan by then.
void AppModelImpl::beginScan(const std::shared_ptr<ScanProcessDelegate>& delegate,
                             const std::vector<std::string>& excludedFolders)
{
    // A second, weak hold on the delegate, beside the one given to the progress model. stopScan()
    // takes the listener off the progress model but still has to report the finishing and finished
    // states.
    m_stopScanProcessListener = delegate;
    m_scanProgress->setScanProgressListener(delegate);
    // Applied before the paths, the minimum size and the enabled categories are read below.
    m_settings->applyChanges();

    // Paths are compared as whole strings: excluding /a removes /a itself but leaves a separately
    // listed /a/b in place.
    const auto isExcluded = [&](const std::string& path) {
        return std::find(excludedFolders.begin(), excludedFolders.end(), path) != excludedFolders.end();
    };
    const auto withoutExcluded = [&](std::vector<std::string> paths) {
        std::erase_if(paths, isExcluded);
        return paths;
    };
    // The folders the user chose to skip are left out of everything the driver
    // gets, not only of what the delegate is told.
    const std::vector<std::string> folders = withoutExcluded(m_settings->scanDirectoriesPaths());
    const std::vector<std::string> scanPaths = withoutExcluded(m_settings->uniqueScanDirectoriesPaths());
    delegate->scanWillStart(*this, folders);

    auto driver = m_currentScanModel ? m_currentScanModel : m_makeScanDriver(m_settings->minDuplicateFilesSize());
    driver->setModelListener(weak_from_this());
    // scanDidStart() accepts only the driver recorded here, and until then stopScan() can reach it
    // only through this field.
    m_requestedScanModel = driver;
    m_requestedScanPaths = scanPaths;
    // Clears what a stopped scan left behind. Still set, the flag would send this scan's reports
    // down the stopped road and make stopScan() ignore a stop.
    m_isScanWasBreak = false;
    m_acceptabilityChecker->setUserSelectedPaths(
        filetree::FileSystemItemAcceptabilityCheckerImpl::Paths(folders.begin(), folders.end()));
    const bool searchDuplicates = m_settings->isCategoryEnabled(DisplayElement::duplicateFiles, true);
    std::optional<std::string> description;
    if (auto first = m_settings->firstEnabledCategory())
        description = searchingTitle(*first);
    driver->start(m_scanProgress, scanPaths, folders, searchDuplicates, description, m_acceptabilityChecker);
}

// ---- reports of the driver

bool AppModelImpl::isCurrent(const std::shared_ptr<FullScanLogicModel>& driver) const
{
    // Compares identity, so reports of an ended scan that were still queued are recognised and
    // dropped, even when a new scan has become current.
    return m_currentScanModel && m_currentScanModel.get() == driver.get();
}

bool AppModelImpl::isScanning(DisplayElement element) const
{
    return std::find(m_modelsForScanning.begin(), m_modelsForScanning.end(), element) != m_modelsForScanning.end();
}

void AppModelImpl::scanDidStart(const std::shared_ptr<FullScanLogicModel>& driver)
{
    onQueue([driver](AppModelImpl& self) {
        // Only the requested driver may become current, and only while no other is. From here on
        // the driver is held in m_currentScanModel.
        if (self.m_currentScanModel || self.m_requestedScanModel != driver)
            return;
        self.m_requestedScanModel.reset();
        // The folders the driver scans: those the user chose to skip count in no step.
        const std::vector<std::string> scanPaths = std::move(self.m_requestedScanPaths);
        // A moved-from vector has an unspecified content, so it is emptied explicitly.
        self.m_requestedScanPaths.clear();
        self.m_modelsForScanning.clear();
        std::vector<DisplayElement> enabled;
        for (DisplayElement element : allDisplayElements)
            if (self.m_settings->isCategoryEnabled(element, true))
                enabled.push_back(element);
        self.m_scanProgress->startScan(scanPaths, enabled);
        self.m_currentScanModel = driver;
        self.m_rootItems.clear();
        // Nodes of the last scan are no longer observed by anything that will stay.
        self.m_factory->treeChangeCenter()->clear();
        // Fixes the categories of this scan: the later steps consult m_modelsForScanning and not
        // the settings, so a change of settings doesn't alter a scan under way. Categories that
        // are off are reset as well, with false.
        for (DisplayElement element : allDisplayElements) {
            const bool flag = self.m_settings->isCategoryEnabled(element, true);
            self.subModel(element)->reset(flag);
            if (flag)
                self.m_modelsForScanning.push_back(element);
        }
        // Has to follow the loop, because it asks isScanning(), which reads the list just filled.
        self.prepareSameNamesForScan();
    });
}

void AppModelImpl::prepareSameNamesForScan()
{
    if (!isScanning(DisplayElement::sameNameFiles) || !m_categories.sameNames)
        return;
    // The same-names model learns whether duplicates are searched in this scan, and gets the same
    // minimum size as the duplicates search.
    m_categories.sameNames->setDuplicatesScanningEnabled(isScanning(DisplayElement::duplicateFiles));
    m_categories.sameNames->setMinSameNamesFilesSize(m_settings->minDuplicateFilesSize());
}

void AppModelImpl::scanDidCompleteFolder(const std::shared_ptr<FullScanLogicModel>& driver,
                                         filetree::FileSystemItemPtr root)
{
    onQueue([driver, root = std::move(root)](AppModelImpl& self) {
        // A null root is left out of both the progress and the root list.
        if (!self.isCurrent(driver) || !root)
            return;
        self.m_scanProgress->folderScanned(root->path());
        self.m_rootItems.push_back(root);
    });
}

// All or nothing: one root that isn't a folder makes the whole answer empty, whereas no roots at
// all give a present but empty list. scanDidFinishFolders() then queues no category, while the
// callers that build same names go on with an empty list.
std::optional<AppModelImpl::Roots> AppModelImpl::rootsAsFolders() const
{
    Roots roots;
    roots.reserve(m_rootItems.size());
    for (const auto& root : m_rootItems) {
        filetree::FolderSystemItem* folder = root->asFolder();
        if (!folder)
            return std::nullopt;
        roots.emplace_back(folder);
    }
    return roots;
}

void AppModelImpl::addOperation(std::function<void(const std::shared_ptr<foundation::BlockOperation>&)> body)
{
    // The operation hands itself to its body, so the body can test for a cancel.
    auto holder = std::make_shared<std::weak_ptr<foundation::BlockOperation>>();
    // The holder keeps only a weak pointer: the operation owns this closure, so a strong one would
    // form a cycle and the operation would never be freed. It is filled before the operation is
    // queued, so the body finds it when it runs.
    auto operation = std::make_shared<foundation::BlockOperation>([holder, body = std::move(body)] {
        if (auto self = holder->lock())
            body(self);
    });
    *holder = operation;
    m_submodelsOperations->addOperation(operation);
}

// Queues one computation for each scanned category that needs only the folder tree. After a stop
// nothing is queued and only the flush remains.
void AppModelImpl::scanDidFinishFolders(const std::shared_ptr<FullScanLogicModel>& driver)
{
    onQueue([driver](AppModelImpl& self) {
        if (!self.isCurrent(driver))
            return;
        if (!self.m_isScanWasBreak) {
            self.m_scanProgress->foldersScanFinished();
            if (auto roots = self.rootsAsFolders()) {
                for (DisplayElement element : self.m_modelsForScanning) {
                    // These two are built later: duplicates from the search result, same names in
                    // scanDidFindDuplicates() or scanDidFinish().
                    if (element == DisplayElement::duplicateFiles || element == DisplayElement::sameNameFiles)
                        continue;
                    std::weak_ptr<AppModelImpl> weak = self.weak_from_this();
                    auto model = self.subModel(element);
                    // Each operation carries its own copy of the roots, since m_rootItems may be
                    // read on the model queue only. The operation is passed on so that the
                    // category can notice a cancel.
                    self.addOperation([weak, model, element, roots = *roots](const auto& operation) {
                        auto owner = weak.lock();
                        if (!owner)
                            return;
                        owner->m_scanProgress->startComputation(ComputationType::calculation(element));
                        model->takeScanResult(roots, operation, owner->m_acceptabilityChecker);
                        owner->m_scanProgress->finishComputation(ComputationType::calculation(element));
                    });
                }
            }
        }
        self.m_changeCenter->flushChangedContent();
    });
}

// Runs as a category operation, beside the model queue. After a stop the model gets no roots at
// all, which differs from an empty list, and the computation is still reported as finished so that
// its start is matched.
void AppModelImpl::buildSameNames(const std::shared_ptr<foundation::BlockOperation>& operation, const Roots& roots)
{
    const auto type = ComputationType::calculation(DisplayElement::sameNameFiles);
    m_scanProgress->startComputation(type);
    std::optional<Roots> given;
    if (!m_isScanWasBreak)
        given = roots;
    m_categories.sameNames->buildGroups(given, m_scanProgress, operation, m_acceptabilityChecker);
    m_scanProgress->finishComputation(type);
}

void AppModelImpl::scanDidFindDuplicates(const std::shared_ptr<FullScanLogicModel>& driver,
                                         std::shared_ptr<DuplicatesSearchResult> result)
{
    onQueue([driver, result = std::move(result)](AppModelImpl& self) {
        if (!self.isCurrent(driver) || self.m_isScanWasBreak)
            return;
        std::weak_ptr<AppModelImpl> weak = self.weak_from_this();
        // Same names are queued ahead of duplicates, and with one operation at a time they are
        // also built first.
        if (self.isScanning(DisplayElement::sameNameFiles) && self.m_categories.sameNames) {
            self.addOperation([weak, roots = self.rootsAsFolders().value_or(Roots{})](const auto& operation) {
                if (auto owner = weak.lock())
                    owner->buildSameNames(operation, roots);
            });
        }
        if (self.m_categories.duplicates) {
            self.addOperation([weak, result](const auto& operation) {
                if (auto owner = weak.lock())
                    owner->m_categories.duplicates->buildGroups(result, owner->m_scanProgress, operation);
            });
        }
    });
}

void AppModelImpl::scanDidFinish(const std::shared_ptr<FullScanLogicModel>& driver, bool afterDuplicateSearch)
{
    onQueue([driver, afterDuplicateSearch](AppModelImpl& self) {
        if (!self.isCurrent(driver))
            return;
        if (self.m_isScanWasBreak) {
            self.endStoppedScan();
            return;
        }
        std::weak_ptr<AppModelImpl> weak = self.weak_from_this();
        // Without a duplicate search, same names are queued here; after one,
        // scanDidFindDuplicates() is the place that queues them. The flag keeps them from being
        // built twice.
        if (!afterDuplicateSearch && self.isScanning(DisplayElement::sameNameFiles) && self.m_categories.sameNames) {
            self.addOperation([weak, roots = self.rootsAsFolders().value_or(Roots{})](const auto& operation) {
                if (auto owner = weak.lock())
                    owner->buildSameNames(operation, roots);
            });
        }
        // The closing operation: the scan is over once every category has run.
        self.addOperation([weak, driver](const auto&) {
            auto owner = weak.lock();
            if (!owner)
                return;
            // The current driver is a model queue field, so the operation only asks for it to be
            // cleared. The check is repeated there because a stop may have ended this scan
            // meanwhile and another may have become current.
            owner->onQueue([driver](AppModelImpl& model) {
                if (model.isCurrent(driver))
                    model.m_currentScanModel.reset();
            });
            owner->m_scanProgress->scanningDidFinish();
        });
    });
}

// ---- stop

void AppModelImpl::stopScan()
{
    // Handles three situations: an open question, a driver begun but not reported started, and a
    // current scan. With none of them, or on a second stop, nothing happens.
    onQueue([](AppModelImpl& self) {
        if (self.m_askingToSkipFolders) {
            // No scan has begun: the request ends now, as cancelled, and a
            // late answer to its question is dropped.
            self.cancelOpenQuestion();
            return;
        }
        const auto driver = self.m_currentScanModel ? self.m_currentScanModel : self.m_requestedScanModel;
        if (!driver || self.m_isScanWasBreak)
            return;
        // Set before the operations are cancelled, so that a same-names build starting from now on
        // already sees the stop.
        self.m_isScanWasBreak = true;
        // Detached first, so that ordinary progress states don't follow the finishing state
        // reported next.
        self.m_scanProgress->setScanProgressListener({});
        self.reportFinishingScan();
        // The closing operation may be among those cancelled, so a stopped scan can't rely on it
        // and ends through endStoppedScan().
        self.m_submodelsOperations->cancelAllOperations();
        if (!self.m_currentScanModel) {
            // Begun but not yet started: the driver's queue runs this stop after
            // its start, and its reports then take the stopped road.
            driver->stop();
            return;
        }
        // While the driver is scanning, the end is left to its scanDidFinish() report, which sees
        // the stop flag.
        if (FullScanLogicModel::isScanning(driver->state())) {
            driver->stop();
            return;
        }
        // The driver is done and only category operations may remain, so the scan ends here. A
        // scanDidFinish() still in the queue finds no current driver and is dropped.
        self.endStoppedScan();
    });
}

// The finished state goes out last, after the categories have been closed, so a requester that
// reacts to it doesn't meet a computation still running.
void AppModelImpl::endStoppedScan()
{
    m_currentScanModel.reset();
    m_scanProgress->finishStoppedScan();
    finishBrokenScan();
    if (auto listener = m_stopScanProcessListener.lock())
        listener->scanProgressDidChange(ScanProgressState::finished());
}

void AppModelImpl::reportFinishingScan()
{
    // Without a total the bar is shown full: a total of 0.4 gives 0.4, none gives 1.0.
    const float progress = static_cast<float>(m_scanProgress->totalProgress().value_or(1.0));
    if (auto listener = m_stopScanProcessListener.lock())
        listener->scanProgressDidChange(ScanProgressState::finishingScanProcess(
            ScanProgressInfo{progress, kFinishingTitle, kFinishingDescription}));
}

// Closes the categories of a stopped scan with empty results. The wait comes first because a
// running operation may still be working on the same models. No operation may in turn wait for the
// model queue, or both would block forever.
void AppModelImpl::finishBrokenScan()
{
    // Blocks the model queue until the running category operation has seen its cancel.
    m_submodelsOperations->waitUntilAllOperationsAreFinished();
    // Unlike in scanDidFinishFolders(), duplicates and same names are included here, and then also
    // get an empty buildGroups() call below. The null operation stands for work that runs directly
    // on the model queue and has nothing to cancel.
    for (DisplayElement element : m_modelsForScanning)
        subModel(element)->takeScanResult({}, nullptr, m_acceptabilityChecker);
    if (isScanning(DisplayElement::sameNameFiles) && m_categories.sameNames)
        m_categories.sameNames->buildGroups(std::nullopt, m_scanProgress, nullptr, m_acceptabilityChecker);
    if (isScanning(DisplayElement::duplicateFiles) && m_categories.duplicates)
        m_categories.duplicates->buildGroups(nullptr, m_scanProgress, nullptr);
}

}  // namespace tdl::model
