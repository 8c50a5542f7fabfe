/*
 * Turns the selected files of a category into sorted rows and runs their removal. Starting a run
 * sorts the rows into removed, skipped and to be removed, works out which may bypass the Trash,
 * and hands the rest of the work to a RemoveListModelImpl. That run reports back through
 * statisticsDidChange, which adds what earlier runs removed and publishes the figures through the
 * tracker. Until the first report the totals come from the selection bag. The flag m_runActive,
 * set at a start and cleared by the completed state, keeps runs from overlapping.
 */
#include "removal/list/StandardRemoveList.h"

#include "removal/trash/TrashManager.h"

#include <algorithm>
#include <unordered_set>

namespace tdl::removal {

std::shared_ptr<StandardRemoveList> StandardRemoveList::create(
    Tracker tracker, const std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>>& items,
    std::shared_ptr<model::SelectionBag> bag, StandardRemoveListEnvironment environment)
{
    auto list = std::shared_ptr<StandardRemoveList>(
        new StandardRemoveList(std::move(tracker), std::move(bag), std::move(environment)));
    const auto& center = list->m_tracker.changeCenter();
    for (const auto& item : items)
        list->m_kernelItems.push_back(SimpleRemoveItem::create(center->makeTracker(), item,
                                                               list->m_environment.treeChangeCenter,
                                                               list->m_environment.run.fileSystem.get()));
    // The selection has no order of its own: the rows go by path, so every
    // view of the list is the same from one request to the next.
    std::stable_sort(list->m_kernelItems.begin(), list->m_kernelItems.end(),
                     [](const auto& a, const auto& b) { return a->url() < b->url(); });
    // Both the bag and the tracker are given a shared pointer to the list, so these steps come
    // after construction; by then the rows are complete and in order.
    if (list->m_selectionBag)
        list->m_selectionBag->listeners().add(list);
    list->m_tracker.registerContentProvider(list);
    return list;
}

namespace {

// A hand-over of results inside the groups' batch, the selection bags' batch
// and, within those, the tree's: the removed nodes leave their folders
// together, each folder in one pass, and each bag and group announces once.
class TreeBatchRemoval final : public RemoveBatchRemovalPerformer {
public:
    TreeBatchRemoval(std::shared_ptr<RemoveBatchRemovalPerformer> groups,
                     std::shared_ptr<model::FileTreeChangeCenter> tree)
        : m_groups(std::move(groups)), m_tree(std::move(tree))
    {}
    void performBatchRemoval(const std::function<void()>& body) override
    {
        const auto inTree = [&] {
            model::SelectionBag::performBatchUpdate([&] { m_tree->performBatchRemoval(body); });
        };
        // The groups' performer is optional. Without it the bags' and the tree's batches still
        // enclose the body.
        if (m_groups)
            m_groups->performBatchRemoval(inTree);
        else
            inTree();
    }

private:
    const std::shared_ptr<RemoveBatchRemovalPerformer> m_groups;
    const std::shared_ptr<model::FileTreeChangeCenter> m_tree;
};

StandardRemoveListEnvironment withTreeBatch(StandardRemoveListEnvironment environment)
{
    // The performer passed in is wrapped, not replaced, and may be null. With no tree the
    // environment keeps its own performer as it is.
    if (environment.treeChangeCenter)
        environment.run.batchRemoval =
            std::make_shared<TreeBatchRemoval>(environment.run.batchRemoval, environment.treeChangeCenter);
    return environment;
}

}  // namespace

StandardRemoveList::StandardRemoveList(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
                                       StandardRemoveListEnvironment environment)
    : m_tracker(std::move(tracker)), m_selectionBag(std::move(bag)),
      m_environment(withTreeBatch(std::move(environment)))
{}

StandardRemoveList::~StandardRemoveList()
{
    if (m_removerModel)
        m_removerModel->listeners().remove(this);
    if (m_selectionBag)
        m_selectionBag->listeners().remove(this);
    m_tracker.unregisterContentProvider();
}

RemoveListView StandardRemoveList::removeListView() const
{
    return m_environment.defaults ? loadRemoveListView(*m_environment.defaults) : m_viewModeWithoutDefaults;
}

void StandardRemoveList::setRemoveListView(RemoveListView view)
{
    m_itemsCachedStructureList.reset();
    if (m_environment.defaults)
        saveRemoveListView(view, *m_environment.defaults);
    else
        m_viewModeWithoutDefaults = view;
}

void StandardRemoveList::setViewMode(int viewMode)
{
    setRemoveListView(removeListViewFromRawValue(viewMode).value_or(RemoveListView::plane));
}

std::shared_ptr<const RemoveListRowsSnapshot> StandardRemoveList::itemsCachedStructureList()
{
    if (!m_itemsCachedStructureList) {
        auto rows = std::make_shared<RemoveListRowsSnapshot>();
        rows->viewMode = removeListView();
        rows->rows.reserve(m_kernelItems.size());
        for (const auto& item : m_kernelItems)
            rows->rows.push_back(item->displaySnapshot());
        // The snapshot is shared as const and never edited afterwards. Dropping the cache makes
        // the next call build a new one, while holders of the old one keep their rows unchanged.
        m_itemsCachedStructureList = std::move(rows);
    }
    return m_itemsCachedStructureList;
}

StandardRemoveListSnapshot StandardRemoveList::displaySnapshot()
{
    return {m_tracker, data(), itemsCachedStructureList()};
}

std::int64_t StandardRemoveList::totalSize() const
{
    // The test is for -1, not for zero. With 500 bytes checked the total is 500 before a run; the
    // run's opening report sets 0, and from then on the total is what was removed, even if that
    // stays 0.
    if (m_removedSize >= 0)
        return m_removedSize;
    return m_selectionBag ? m_selectionBag->selectedSize() : 0;
}

int StandardRemoveList::totalCount() const
{
    if (m_successfullyRemovedItemsCount >= 0)
        return m_successfullyRemovedItemsCount;
    return m_selectionBag ? static_cast<int>(m_selectionBag->selectedCount()) : 0;
}

bool StandardRemoveList::isAllItemsSelected() const
{
    // An empty list counts as all selected, while hasSelectedItem() is false for it.
    return std::all_of(m_kernelItems.begin(), m_kernelItems.end(), [](const auto& item) { return item->isSelected(); });
}

bool StandardRemoveList::hasSelectedItem() const
{
    return std::any_of(m_kernelItems.begin(), m_kernelItems.end(), [](const auto& item) { return item->isSelected(); });
}

StandardRemoveListData StandardRemoveList::data() const
{
    // The values are matched to the fields by position. Several neighbours share a type, so a
    // swapped pair would still compile.
    return {m_state,
            m_failedToRemoveItemsCount,
            m_successfullyRemovedItemsCount,
            totalSize(),
            totalCount(),
            isAllItemsSelected(),
            hasSelectedItem()};
}

void StandardRemoveList::setAllSelected(bool selected)
{
    // Each row passes the value to its file item, which can change a bag once per row; the batch
    // gathers those changes. The rows still announce themselves one by one.
    model::SelectionBag::performBatchUpdate([&] {
        for (const auto& item : m_kernelItems)
            item->setIsSelected(selected);
    });
}

std::vector<std::string> StandardRemoveList::pathsWithoutTrash(RemoveMode mode)
{
    if (m_runActive || mode != RemoveMode::toTrash || !m_environment.run.fileSystem)
        return {};
    std::vector<std::string> paths;
    // This is the same choice of rows as in startRemove(), so the question covers what a run
    // started now would take.
    for (const auto& item : m_kernelItems)
        if (item->isSelected() && !item->state().isRemoved())
            paths.push_back(item->url());
    return TrashManager(*m_environment.run.fileSystem).prepareTrashes(paths).pathsWithoutTrash;
}

bool StandardRemoveList::startRemove(RemoveMode mode, const PermanentRemovalConsent& consent)
{
    if (m_runActive)
        return false;
    // Rows already removed by an earlier run are not handed over again: a
    // retry takes the rows that failed (or were checked since).
    std::vector<std::shared_ptr<RemoveListModelItem>> toRemove;
    // The earlier totals are counted afresh from the rows at each start, not carried over. If
    // three rows of 100 bytes are already removed and the retry removes one of 50, the list
    // reports 4 items and 350 bytes.
    m_removedBeforeCount = 0;
    m_removedBeforeSize = 0;
    for (const auto& item : m_kernelItems) {
        if (item->state().isRemoved()) {
            ++m_removedBeforeCount;
            m_removedBeforeSize += item->size();
        } else if (!item->isSelected()) {
            item->setRemoveStartedSkippingCurrentItem(true);
        } else {
            toRemove.push_back(item);
        }
    }

    std::vector<std::shared_ptr<RemoveListModelItem>> removedPermanently;
    if (mode == RemoveMode::toTrash && m_environment.run.fileSystem) {
        std::vector<std::string> paths;
        for (const auto& item : toRemove)
            paths.push_back(item->url());
        // The Trashes are prepared again here, even if pathsWithoutTrash() did so for the
        // question, because the answer may be out of date by now.
        const auto preparation = TrashManager(*m_environment.run.fileSystem).prepareTrashes(paths);
        // Only items that have no usable Trash now and that the user agreed
        // to are removed for good: a consent never sends an item past a Trash
        // it has (its Trash may have come back since the question).
        if (!preparation.allUsable() && !consent.empty()) {
            const std::unordered_set<std::string> agreed(consent.begin(), consent.end());
            const std::unordered_set<std::string> withoutTrash(preparation.pathsWithoutTrash.begin(),
                                                               preparation.pathsWithoutTrash.end());
            // A row must be in both sets. If a and b have no usable Trash and the consent names b
            // and c, only b is removed for good; a and c stay in Trash mode.
            for (const auto& item : toRemove)
                if (withoutTrash.count(item->url()) && agreed.count(item->url()))
                    removedPermanently.push_back(item);
        }
    }

    auto run = RemoveListModelImpl::create(std::move(toRemove), m_environment.run, mode, std::move(removedPermanently));
    // The list leaves the previous run before it lets go of it, so that only the current run has
    // the list as a listener.
    if (m_removerModel)
        m_removerModel->listeners().remove(this);
    m_removerModel = std::move(run);
    // Listening and the flag come before start(), which queues the first report. A run with no
    // items also reports completed, so the flag is cleared in that case too.
    m_removerModel->listeners().add(shared_from_this());
    m_runActive = true;
    m_removerModel->start();
    return true;
}

void StandardRemoveList::statisticsDidChange(RemoveListModel& model, const RemoveStateStatistics& statistics)
{
    // A report from a run that has since been replaced must not overwrite the figures of the
    // current one.
    if (&model != m_removerModel.get())
        return;
    m_state = statistics.state;
    // Failures are those of the current run alone, since a retry takes failed rows again; removed
    // rows are not retried, so their earlier count is added.
    m_failedToRemoveItemsCount = statistics.failedToRemoveItemsCount;
    m_successfullyRemovedItemsCount = m_removedBeforeCount + statistics.successfullyRemovedItemsCount;
    m_removedSize = m_removedBeforeSize + statistics.removedTotalSize;
    if (statistics.state.isCompleted())
        m_runActive = false;
    m_tracker.contentChanged();
}

}  // namespace tdl::removal
