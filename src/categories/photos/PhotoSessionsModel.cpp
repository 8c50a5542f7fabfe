/*
 * Turns the photos of a scanned tree into session groups and keeps those groups in step with later
 * removals and filter changes. A build collects photos into m_items, has their dates read on a
 * queue, sorts them, cuts the sorted list at large gaps and adds the remaining runs as groups. It
 * works only while the model is marked as scanning and clears that mark when it ends. Group
 * changes come back through the listener interface, which dissolves a session once fewer than two
 * photos are left.
 */
#include "categories/photos/PhotoSessionsModel.h"

#include "categories/common/AppModelConcurrencySettings.h"
#include "categories/common/CollectFileSystemItems.h"
#include "categories/common/ConsecutiveGroups.h"
#include "foundation/OperationQueue.h"
#include "model/items/FileItem.h"

#include <algorithm>
#include <mutex>

namespace tdl::categories {
namespace {

using filetree::FileSystemItemPtr;
using filetree::FolderSystemItemPtr;

bool isCancelled(const std::shared_ptr<foundation::BlockOperation>& operation)
{
    return operation && operation->isCancelled();
}

}  // namespace

std::shared_ptr<PhotoSessionsModel> PhotoSessionsModel::create(
    std::shared_ptr<model::AppContentModelItemsFactory> factory, GroupsForceSelect forceSelect)
{
    // The proxy is made before the factory is moved into the model; a null one means there is no
    // list to fill, so no model is made.
    auto groupsProxy = factory->makeDuplicatesGroupsProxy();
    if (!groupsProxy)
        return nullptr;
    return std::make_shared<PhotoSessionsModel>(std::move(factory), std::move(groupsProxy), std::move(forceSelect));
}

PhotoSessionsModel::PhotoSessionsModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                       std::shared_ptr<model::DisplayListModelProxyInterface> groupsProxy,
                                       GroupsForceSelect forceSelect)
    : AbstractGroupedItemsModel(std::move(factory), std::move(groupsProxy), model::DisplayElement::photosessions,
                                kSortOptionKey),
      m_forceSelect(std::move(forceSelect))
{}

void PhotoSessionsModel::reset(bool scanningEnabled)
{
    AbstractGroupedItemsModel::reset(scanningEnabled);
    clearGroups();
    m_items.clear();
}

void PhotoSessionsModel::clearGroups()
{
    removeAllGroups();
    m_groupsDict.clear();
}

void PhotoSessionsModel::takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                                        const std::shared_ptr<foundation::BlockOperation>& operation,
                                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker)
{
    buildSessions(roots, operation, checker);
}

std::shared_ptr<GroupItem> PhotoSessionsModel::makeGroup()
{
    auto group = std::static_pointer_cast<GroupItem>(
        factory()->makeGroupItem(selectionBag(), model::DisplayElement::photosessions, true));
    // weak_from_this yields a usable pointer only when a shared_ptr owns the model, as it does
    // after create.
    group->setChangeListener(weak_from_this());
    return group;
}

void PhotoSessionsModel::buildSessions(const std::vector<filetree::FolderSystemItemPtr>& roots,
                                       const std::shared_ptr<foundation::BlockOperation>& operation,
                                       const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker)
{
    // The end of a build clears this flag, so a second call without a new scan returns at once and
    // adds no sessions twice.
    if (!modelInfo()->isScanning())
        return;
    // Each return below goes through this, cancelled or not; otherwise the model would stay marked
    // as scanning and m_items would keep its tree items alive.
    auto finish = [this] {
        modelInfo()->setIsScanning(false);
        m_items.clear();
    };
    const filetree::FileSystemItemAcceptabilityCheckerImpl acceptAll;  // when the model is given none
    const filetree::FileSystemItemAcceptabilityChecker& accept =
        checker ? *checker : static_cast<const filetree::FileSystemItemAcceptabilityChecker&>(acceptAll);
    m_items = collectFileSystemItems(roots, accept, [&](const FileSystemItemPtr& item, bool& stop) {
        stop = isCancelled(operation);
        return !stop && item->isPhoto();
    });
    // The order matters: the dates, the slow and blocking part, are read only when there are roots
    // and nothing has been cancelled yet.
    if (isCancelled(operation) || roots.empty() || !readCreationDates(operation))
        return finish();

    // Newest first; the dates stay with the tree items, read once.
    struct Dated {
        FileSystemItemPtr photo;
        model::FileItem::Date date;
    };
    std::vector<Dated> dated;
    dated.reserve(m_items.size());
    // Dereferencing the date without a check relies on readCreationDates having erased the photos
    // that have none.
    for (const FileSystemItemPtr& photo : m_items)
        dated.push_back({photo, *photo->getFileItemCreationDateFromExif()});
    std::sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) { return a.date > b.date; });
    if (isCancelled(operation))
        return finish();

    // Only neighbours are compared, so a session can last longer than the gap: photos at 100, 50
    // and 0 seconds form one session, while two exactly 60 seconds apart are split. This needs the
    // newest-first order, since a negative difference would also pass the test.
    auto runs = consecutiveGroups(dated, [&](const Dated& newer, const Dated& older, bool& stop) {
        stop = isCancelled(operation);
        return newer.date - older.date < kSessionGap;
    });
    if (isCancelled(operation))
        return finish();

    std::vector<std::shared_ptr<GroupItem>> groups;
    std::int64_t total = 0;
    for (const auto& run : runs) {
        // Leaving the loop instead of returning keeps the sessions finished so far: they are still
        // added below, with their total size.
        if (isCancelled(operation))
            break;
        // Both size and date must match the first photo's throughout the run. Two photos of 2 MB
        // with the same date count as copies; a third of 3 MB makes the run a session.
        const bool copies = std::all_of(run.begin(), run.end(), [&](const Dated& photo) {
            return photo.photo->logicalSize() == run.front().photo->logicalSize() && photo.date == run.front().date;
        });
        if (run.size() < 2 || copies)
            continue;
        auto group = makeGroup();
        group->listProxy()->setComparator(model::FileItem::pathComparator());
        std::vector<std::shared_ptr<model::FileItem>> items;
        items.reserve(run.size());
        for (const Dated& photo : run) {
            auto item = factory()->makeFileItemUsingCreationDate(photo.photo, group);
            item->setSelectionBag(group->selectionBag());
            m_groupsDict[photo.photo] = group;
            items.push_back(std::move(item));
        }
        group->addItems(items);
        total += group->totalSize();
        groups.push_back(std::move(group));
    }
    addGroups(groups);
    modelInfo()->setSize(total);
    finish();
}

// Queues one date lookup per photo and waits for them all. With no photos it reports completion
// and returns true.
bool PhotoSessionsModel::readCreationDates(const std::shared_ptr<foundation::BlockOperation>& operation)
{
    // Guards the counter and the listener calls made by the tasks. It and the counter are declared
    // before the queue, so on an early return the queue is destroyed first, while the locals its
    // tasks refer to still exist.
    std::mutex lock;
    const auto total = static_cast<std::int64_t>(m_items.size());
    std::int64_t passed = 0;
    // Destroying the queue drops what has not started and waits for the rest.
    foundation::OperationQueue queue("PhotoSessionsModel.readCreationDates",
                                     AppModelConcurrencySettings::photoSessionsQueueWidth);
    for (const FileSystemItemPtr& photo : m_items) {
        if (isCancelled(operation)) {
            queue.cancelAllOperations();
            return false;
        }
        queue.addOperation([&, photo] {
            if (isCancelled(operation)) {
                queue.cancelAllOperations();
                return;
            }
            // The value is dropped here because the tree item keeps it; the later calls on the
            // build thread reuse it.
            photo->getFileItemCreationDateFromExif();
            std::lock_guard guard(lock);
            ++passed;
            // Reading fills the first 0.8 of the progress: 50 of 200 photos give 0.25, told as
            // 0.2. The total cannot be zero here, as a task exists only for a photo in the list.
            const double fraction = static_cast<double>(passed) / static_cast<double>(total);
            if (fraction >= 1.0)
                tell(std::make_shared<model::StaticProgressDescriptor>("Making groups"), 0.8);
            else
                tell(std::make_shared<model::ProcessingProgressDescriptor>(total, passed), fraction * 0.8);
        });
    }
    queue.waitUntilAllOperationsAreFinished();
    if (isCancelled(operation))
        return false;
    std::erase_if(m_items, [](const FileSystemItemPtr& photo) { return !photo->getFileItemCreationDateFromExif(); });
    tell(std::make_shared<model::StaticProgressDescriptor>("Finished"), 1.0);
    return true;
}

void PhotoSessionsModel::tell(std::shared_ptr<const model::ProgressDescriptor> descriptor, double progress)
{
    if (auto listener = m_listener.lock())
        listener->photoSessionsModelDidUpdateProgress(progress, std::move(descriptor));
}

// The visible groups are gathered first, so the callback gets them as one list and changes
// selections after the walk has ended.
void PhotoSessionsModel::autoselectAllGroups()
{
    std::vector<std::shared_ptr<GroupItem>> visible;
    forEachVisibleGroup([&](const std::shared_ptr<GroupItem>& group) { visible.push_back(group); });
    if (!m_forceSelect || visible.empty())
        return;
    model::SelectionBag::performBatchUpdate([&] { m_forceSelect(visible); });
}

// Unlike autoselectAllGroups, this does not ask whether the list shows the group.
void PhotoSessionsModel::autoselectGroup(const std::shared_ptr<GroupItem>& group)
{
    if (!group || !m_forceSelect)
        return;
    model::SelectionBag::performBatchUpdate([&] { m_forceSelect({group}); });
}

void PhotoSessionsModel::groupDidChange(GroupItem& group, GroupChangeType change)
{
    switch (change) {
    case GroupChangeType::itemAdded: return;
    case GroupChangeType::changedFilterVisibility:
        listProxy()->setNeedsRebuild();
        updateVisibleBag();
        return;
    case GroupChangeType::itemRemoved:
        // Going from three photos to two keeps the session; going from two to one dissolves it.
        if (group.count() > 1)
            return;
        // A session is never shown with one photo. The photo left stays in
        // the tree but in no list: it is deselected, or the next remove list
        // would take it unseen.
        if (!group.items().empty()) {
            // A copy of the pointer, not a reference into the group's items: it keeps the photo
            // alive while removeItem takes it out of the group.
            const std::shared_ptr<model::FileItem> last = *group.items().begin();
            last->setIsSelected(false);
            group.removeItem(*last);
        }
        removeGroup(group);
        return;
    }
}

}  // namespace tdl::categories
