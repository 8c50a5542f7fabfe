/*
 * Files the accepted files above the minimum size under their name keys in a collector, then turns
 * the names with two or more files into groups, loading file dates on a side queue first.
 * m_collector and m_totalSize carry a scan's state from step to step, so reset must run before the
 * next buildGroups. A build that expects duplicates leaves the scanning flag set, and
 * duplicatesDidChange later drops the groups made of copies and clears it. Groups report back to
 * the model, which dissolves a group once it is down to one file.
 */
#include "categories/samenames/SameNamesModel.h"

#include "categories/common/AppModelConcurrencySettings.h"
#include "categories/common/BatchRemoval.h"
#include "categories/common/CollectFileSystemItems.h"
#include "model/progress/ItemsProcessNotifier.h"
#include "model/selection/SelectionBag.h"

#include <utility>

namespace tdl::categories {

// The model has to be owned by a shared_ptr: makeGroup hands out weak_from_this, which is empty
// for an object no shared_ptr owns.
std::shared_ptr<SameNamesModel> SameNamesModel::create(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                                       SameNamesModelEnvironment environment)
{
    return std::make_shared<SameNamesModel>(std::move(factory), std::move(environment));
}

// The factory is copied, not moved, into the base: the same call also dereferences it, and the
// order in which arguments are evaluated is unspecified.
SameNamesModel::SameNamesModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                               SameNamesModelEnvironment environment)
    : AbstractGroupedItemsModel(factory, factory->makeSameNamesGroupsProxy(), model::DisplayElement::sameNameFiles,
                                kSortOptionKey),
      m_environment(std::move(environment))
{}

void SameNamesModel::reset(bool scanningEnabled)
{
    AbstractGroupedItemsModel::reset(scanningEnabled);
    m_waitingForDuplicatesCalculation = false;
    // Only the state of one scan goes; the minimum size, the duplicates flag and the data source
    // stay as set. Files left in the collector would be grouped with those of the next scan.
    removeAllGroups();
    m_collector.removeAll();
    m_totalSize = 0;
}

std::shared_ptr<SameNamesGroupItem> SameNamesModel::makeGroup()
{
    auto group = std::static_pointer_cast<SameNamesGroupItem>(
        factory()->makeSameNamesGroupItem(selectionBag(), m_duplicatesScanningEnabled, true));
    // Both links back are weak, because the model holds its groups and a strong link would make an
    // ownership cycle.
    group->setChangeListener(weak_from_this());
    group->setDataSource(weak_from_this());
    return group;
}

void SameNamesModel::collect(const std::vector<filetree::FolderSystemItemPtr>& roots,
                             const filetree::FileSystemItemAcceptabilityChecker& checker,
                             const std::shared_ptr<foundation::BlockOperation>& operation)
{
    const platform::TextService* text = factory()->textService().get();
    visitFileSystemItems(roots, checker, [&](const filetree::FileSystemItemPtr& item, bool& stop) {
        // The item in hand is still filed; the walk of this root ends after it.
        if (operation && operation->isCancelled())
            stop = true;
        // Strictly larger passes: with a minimum of 34816, a file of 34816 bytes is skipped and
        // one of 34817 is filed. The default minimum of 0 leaves out empty files.
        if (item->logicalSize() <= m_minSameNamesFilesSize)
            return;
        m_collector.itemForKey(SameNamesGroupItem::nameKey(item->name(), text))->add(item);
    });
}

// Needs a non-null operation, which buildGroups has checked by then. Cancellation is tested both
// while queueing and at the start of each preload, since either may be under way when the stop
// comes.
void SameNamesModel::preloadDates(const std::shared_ptr<foundation::BlockOperation>& operation)
{
    foundation::OperationQueue preloads("SameNamesModel.preloadDates", AppModelConcurrencySettings::sameNamesQueueWidth,
                                        m_environment.preloadRunner);
    const auto factoryRef = factory();
    m_collector.forEachUntilStop([&](const std::string&, const std::shared_ptr<Files::Set>& files, bool& stop) {
        // A name with a single file forms no group, so loading its dates would be wasted work.
        if (files->count() < 2)
            return;
        files->forEachUntilStop([&](const filetree::FileSystemItemPtr& file, bool& stopFiles) {
            if (operation->isCancelled()) {
                preloads.cancelAllOperations();
                stopFiles = stop = true;
                return;
            }
            // The task keeps its own references to the operation, the factory and the file, but
            // only the address of the local queue.
            preloads.addOperation([operation, factoryRef, file, queue = &preloads] {
                if (operation->isCancelled()) {
                    queue->cancelAllOperations();
                    return;
                }
                factoryRef->preloadSameNamesFileItemDates(*file);
            });
        });
    });
    // Waits after a cancel too: the queue is a local that running tasks still point to, so it must
    // outlive them.
    preloads.waitUntilAllOperationsAreFinished();
}

void SameNamesModel::buildGroups(const std::optional<std::vector<filetree::FolderSystemItemPtr>>& roots,
                                 std::weak_ptr<model::RawScanProgressListener> progressListener,
                                 std::shared_ptr<foundation::BlockOperation> operation,
                                 std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker> checker)
{
    const auto info = modelInfo();
    // Without a reset that turned scanning on, the call has no effect.
    if (!info->isScanning())
        return;
    if (m_waitingForDuplicatesCalculation) {
        // A stop while waiting for the duplicates: the groups built stay.
        info->setIsScanning(false);
        return;
    }
    const auto cancelled = [&] { return operation && operation->isCancelled(); };
    if (roots && checker)
        collect(*roots, *checker, operation);
    // A null operation ends the scan here as a cancelled one does. Past this point it is non-null,
    // as preloadDates requires.
    if (!operation || cancelled()) {
        info->setIsScanning(false);
        return;
    }

    // Progress counts files in future groups, not groups: names with 3, 1 and 2 files give a total
    // of 5, reached as the build adds 3 and then 2.
    std::int64_t total = 0;
    m_collector.forEachUntilStop([&](const std::string&, const std::shared_ptr<Files::Set>& files, bool& stop) {
        stop = cancelled();
        if (files->count() > 1)
            total += files->count();
    });
    if (cancelled()) {
        info->setIsScanning(false);
        return;
    }

    auto notifier = model::ItemsProcessNotifier::create(
        total,
        [progressListener](model::ItemsProcessStateData data) {
            // Reports are dropped once the listener is gone; the build does not keep it alive.
            if (auto listener = progressListener.lock())
                listener->rawScanProgressDidChange(model::RawScanProgressInfo::buildingSameNames(data));
        },
        m_environment.progressQueue);
    // Once started, the notifier has to be finished on each way out, the cancelled one below
    // included.
    notifier->start();

    preloadDates(operation);
    if (cancelled()) {
        info->setIsScanning(false);
        notifier->finish();
        return;
    }

    m_totalSize = 0;
    std::vector<std::shared_ptr<SameNamesGroupItem>> built;
    const auto& treeCenter = factory()->treeChangeCenter();
    m_collector.forEachUntilStop([&](const std::string&, const std::shared_ptr<Files::Set>& files, bool& stop) {
        // A cancel here ends the walk but not the method: the groups already built are still added
        // below.
        if (cancelled()) {
            stop = true;
            return;
        }
        if (files->count() < 2)
            return;
        auto group = makeGroup();
        std::vector<std::shared_ptr<SameNamesFileItem>> items;
        items.reserve(static_cast<std::size_t>(files->count()));
        files->forEachUntilStop([&](const filetree::FileSystemItemPtr& file, bool& stopFiles) {
            auto item = SameNamesFileItem::create(factory()->makeTracker(), file, group, treeCenter,
                                                  factory()->fileTypeOf(*file), factory()->textService());
            item->setSelectionBag(group->selectionBag());
            items.push_back(std::move(item));
            // Tested after the push, so the file in hand stays. A cancel seen at the second of
            // five files leaves a group of two, which is kept.
            stopFiles = cancelled();
        });
        // Cut short by a cancel, a name left with one file is no same-name group.
        if (items.size() < 2)
            return;
        group->addItems(items);
        m_totalSize = checkedSizeSum(m_totalSize, group->totalSize());
        notifier->addProcessed(static_cast<std::int64_t>(items.size()));
        built.push_back(std::move(group));
    });
    // One batch: the groups list sorts and sections once.
    addGroups(built);

    if (m_duplicatesScanningEnabled) {
        // Still scanning: the duplicate marks are to come.
        m_waitingForDuplicatesCalculation = true;
    } else {
        // With no duplicates to wait for, the total is final. In the other branch
        // duplicatesDidChange publishes it, after taking off the covered groups.
        info->setSize(m_totalSize);
        info->setIsScanning(false);
    }
    notifier->finish();
}

void SameNamesModel::duplicatesDidChange()
{
    // Covered groups are gathered first and removed after the walk, so the list does not change
    // while it is being walked.
    std::vector<std::shared_ptr<SameNamesGroupItem>> covered;
    forEachGroup([&](const std::shared_ptr<SameNamesGroupItem>& group) {
        group->updateDuplicateGroups();
        if (group->isCoveredByDuplicates()) {
            covered.push_back(group);
            // Taken off while the group still holds its files: groups of 300 and 200 bytes total
            // 500, and dropping the second leaves 300.
            m_totalSize = checkedSizeSum(m_totalSize, -group->totalSize());
        }
    });
    removeGroups(covered);
    const auto info = modelInfo();
    // The size is set before the scanning flag drops, so whoever sees the scan end finds the final
    // size.
    info->setSize(m_totalSize);
    info->setIsScanning(false);
}

void SameNamesModel::groupDidChange(SameNamesGroupItem& group, SameNamesGroupChangeType change)
{
    switch (change) {
    // Nothing to do, as buildGroups fills a group before addGroups lists it.
    case SameNamesGroupChangeType::itemAdded: return;
    case SameNamesGroupChangeType::changedFilterVisibility:
        listProxy()->setNeedsRebuild();
        updateVisibleBag();
        return;
    case SameNamesGroupChangeType::itemRemoved: break;
    }
    // A group of three that loses one file stays with two, unless those two are now covered by
    // duplicates; losing another dissolves it.
    if (group.items().size() > 1 && !group.isCoveredByDuplicates())
        return;
    // The files left leave the category, deselected, while they stay on disk
    // (left selected, the next remove list would take them, shown nowhere).
    const auto keep = group.shared_from_this();
    SameNamesGroupItem::performBatchRemoval([&] {
        // Works on a copy of the files, because removeItem takes entries out of the list being
        // walked.
        const std::vector<std::shared_ptr<SameNamesFileItem>> files(group.items().begin(), group.items().end());
        for (const auto& file : files) {
            file->setIsSelected(false);
            group.removeItem(*file);
        }
    });
    removeGroup(group);
}

void SameNamesModel::forceSelect(const std::vector<std::shared_ptr<SameNamesGroupItem>>& groups)
{
    if (!m_environment.autoselector || groups.empty())
        return;
    model::SelectionBag::performBatchUpdate(
        [&] { m_environment.autoselector->performForceSelectForSameNameGroups(groups); });
}

void SameNamesModel::autoselectVisibleGroups()
{
    std::vector<std::shared_ptr<SameNamesGroupItem>> visible;
    // The visible groups are copied out first, so selecting does not happen in the middle of the
    // walk.
    forEachVisibleGroup([&](const std::shared_ptr<SameNamesGroupItem>& group) { visible.push_back(group); });
    forceSelect(visible);
}

void SameNamesModel::autoselectGroup(const std::shared_ptr<SameNamesGroupItem>& group)
{
    if (group)
        forceSelect({group});
}

std::shared_ptr<model::GroupItemInterface> SameNamesModel::duplicateGroup(SameNamesGroupItem&,
                                                                          const filetree::FileSystemItem& item)
{
    // The lock keeps the source alive for the length of the call.
    const auto source = m_dataSource.lock();
    return source ? source->duplicatesGroup(item) : nullptr;
}

}  // namespace tdl::categories
