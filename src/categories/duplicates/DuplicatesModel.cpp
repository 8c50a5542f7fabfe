/*
 * Turns the search result into groups of identical files and keeps them valid as files go.
 * buildGroups makes one group per bucket of two or more files, enters the files in m_groupsDict,
 * publishes all groups together and then tells the delegate. It does nothing unless modelInfo()
 * reports scanning. Later changes arrive through groupDidChange, which dissolves a group that
 * falls below two files.
 */
#include "categories/duplicates/DuplicatesModel.h"

#include "categories/common/BatchRemoval.h"
#include "categories/duplicates/DuplicatesSearchStorage.h"
#include "model/items/FileItem.h"
#include "model/progress/ItemsProcessNotifier.h"
#include "model/selection/SelectionBag.h"

#include <utility>

namespace tdl::categories {

// The model must be owned by a shared_ptr: makeGroup passes weak_from_this() to each group, and
// that is empty for an object without a shared owner.
std::shared_ptr<DuplicatesModel> DuplicatesModel::create(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                                         DuplicatesModelEnvironment environment)
{
    return std::make_shared<DuplicatesModel>(std::move(factory), std::move(environment));
}

// The factory is copied, not moved, into the base call: the second argument also uses it, and the
// evaluation order of arguments is unspecified.
DuplicatesModel::DuplicatesModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                 DuplicatesModelEnvironment environment)
    : AbstractGroupedItemsModel(factory, factory->makeDuplicatesGroupsProxy(), model::DisplayElement::duplicateFiles,
                                kSortOptionKey),
      m_environment(std::move(environment))
{}

void DuplicatesModel::reset(bool scanningEnabled)
{
    AbstractGroupedItemsModel::reset(scanningEnabled);
    removeAllGroups();
    m_totalSize = 0;
}

void DuplicatesModel::removeAllGroups()
{
    AbstractGroupedItemsModel::removeAllGroups();
    std::lock_guard lock(m_groupsDictLock);
    // Entries are dropped only here, so groupForItem goes on answering for a group that was
    // removed singly.
    m_groupsDict.clear();
}

std::shared_ptr<GroupItem> DuplicatesModel::makeGroup()
{
    // The file list of a set of copies shows every copy, whatever the option.
    auto group = std::static_pointer_cast<GroupItem>(
        factory()->makeGroupItem(selectionBag(), model::DisplayElement::duplicateFiles, true));
    group->selectionBag()->setKeepsOneUnselected(true);
    // Passed as a weak pointer because the model holds its groups strongly through m_groupsDict; a
    // strong one back would form a cycle.
    group->setChangeListener(weak_from_this());
    return group;
}

void DuplicatesModel::buildGroups(std::shared_ptr<model::DuplicatesSearchResult> result,
                                  std::weak_ptr<model::RawScanProgressListener> progressListener,
                                  std::shared_ptr<foundation::BlockOperation> operation)
{
    const auto info = modelInfo();
    if (!info->isScanning())
        return;
    // A null result, or one of another kind, is replaced by an empty storage, so the build still
    // runs to its normal end: scanning is switched off and the delegate is told.
    static const DuplicatesSearchStorage kEmpty;
    const DuplicatesSearchStorage* found = DuplicatesSearchStorage::from(result.get());
    const DuplicatesSearchStorage& storage = found ? *found : kEmpty;
    const auto cancelled = [&] { return operation && operation->isCancelled(); };

    // The progress total counts files, not groups: buckets of 3, 1 and 2 files give 5. Both passes
    // skip the bucket of one, so an uncancelled build reports exactly this total.
    std::int64_t total = 0;
    storage.forEachItems([&](const std::int64_t&, const FileItemHash&, const DuplicatesSearchStorage::Set& files) {
        if (files.count() >= 2)
            total += files.count();
    });
    // A cancel seen here ends the scanning state without a delegate call; one seen later, in the
    // second pass, still goes through the normal end.
    if (cancelled()) {
        info->setIsScanning(false);
        return;
    }

    auto notifier = model::ItemsProcessNotifier::create(
        total,
        [progressListener](model::ItemsProcessStateData data) {
            if (auto listener = progressListener.lock())
                listener->rawScanProgressDidChange(model::RawScanProgressInfo::buildingDuplicates(data));
        },
        m_environment.progressQueue);
    notifier->start();

    std::vector<std::shared_ptr<GroupItem>> built;
    std::int64_t totalSize = 0;
    storage.forEachItems([&](const std::int64_t&, const FileItemHash&, const DuplicatesSearchStorage::Set& files) {
        // A cancel skips every bucket from here on; what was built is still published.
        if (cancelled() || files.count() < 2)
            return;
        auto group = makeGroup();
        group->listProxy()->setComparator(model::FileItem::pathComparator());
        std::vector<std::shared_ptr<model::FileItem>> items;
        std::vector<std::pair<const filetree::FileSystemItem*, Entry>> entries;
        items.reserve(static_cast<std::size_t>(files.count()));
        files.forEach([&](const filetree::FileSystemItemPtr& file) {
            auto item = factory()->makeFileItem(file, group);
            item->setSelectionBag(group->selectionBag());
            items.push_back(std::move(item));
            entries.emplace_back(file.get(), Entry{file, group});
        });
        {
            // The entries were prepared beforehand, so the lock covers only the map writes. They
            // go in before the group is published, so a lookup for a file of a listed group
            // succeeds.
            std::lock_guard lock(m_groupsDictLock);
            for (auto& entry : entries)
                m_groupsDict.insert_or_assign(entry.first, std::move(entry.second));
        }
        group->addItems(items);
        totalSize = checkedSizeSum(totalSize, group->totalSize());
        notifier->addProcessed(static_cast<std::int64_t>(items.size()));
        built.push_back(std::move(group));
    });
    // One batch: the groups list sorts and sections once.
    addGroups(built);
    m_totalSize = totalSize;
    info->setSize(m_totalSize);
    info->setIsScanning(false);
    // A started notifier keeps reporting until it is finished, so a new early return after start()
    // has to call this too.
    notifier->finish();
    // Told last, so that a delegate asking for groups or the total size sees the finished build.
    if (auto delegate = m_delegate.lock())
        delegate->duplicatesModelDidBuildGroups();
}

std::shared_ptr<model::GroupItemInterface> DuplicatesModel::groupForItem(const filetree::FileSystemItem& item)
{
    std::lock_guard lock(m_groupsDictLock);
    // Looked up by node address: another node with the same path is not found. The shared_ptr is
    // copied under the lock, so the caller's group survives a concurrent clear.
    const auto found = m_groupsDict.find(&item);
    return found == m_groupsDict.end() ? nullptr : found->second.group;
}

void DuplicatesModel::groupDidChange(GroupItem& group, GroupChangeType change)
{
    switch (change) {
    // Returns before the count check, since a group that has just received its first file has a
    // count of 1 and would be dissolved.
    case GroupChangeType::itemAdded: return;
    case GroupChangeType::changedFilterVisibility:
        listProxy()->setNeedsRebuild();
        updateVisibleBag();
        return;
    case GroupChangeType::itemRemoved: break;
    }
    // A group going from 3 files to 2 stays. Going from 2 to 1, it loses its last file as well and
    // is removed; an already empty group has no first item and goes straight to removeGroup.
    if (group.count() >= 2)
        return;
    // One file is no set of copies: it leaves the category, deselected, while
    // it stays on disk (left selected, the next remove list would take the
    // last copy, shown nowhere).
    const auto keep = group.shared_from_this();
    if (const auto& last = group.items().first()) {
        const auto file = last;
        file->setIsSelected(false);
        group.removeItem(*file);
    }
    removeGroup(group);
}

void DuplicatesModel::forceSelect(const std::vector<std::shared_ptr<GroupItem>>& groups)
{
    if (!m_environment.autoselector || groups.empty())
        return;
    // The batch is opened on the class rather than on one bag, because the groups have selection
    // bags of their own and all are changed in this one call.
    model::SelectionBag::performBatchUpdate([&] { m_environment.autoselector->performForceSelectForGroups(groups); });
}

void DuplicatesModel::autoselectVisibleGroups()
{
    // Collected first and selected afterwards, so the selection does not change while the visible
    // groups are being walked.
    std::vector<std::shared_ptr<GroupItem>> visible;
    forEachVisibleGroup([&](const std::shared_ptr<GroupItem>& group) { visible.push_back(group); });
    forceSelect(visible);
}

void DuplicatesModel::autoselectGroup(const std::shared_ptr<GroupItem>& group)
{
    if (group)
        forceSelect({group});
}

}  // namespace tdl::categories
