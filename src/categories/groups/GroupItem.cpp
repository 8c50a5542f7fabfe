/*
 * Keeps the files of one group together with what is derived from them: name counts, total size, a
 * date and the sort keys. A change updates the member set first, then brings the list proxy and
 * the selection bag in line, and tells the change listener last. Date and sort keys are only
 * marked stale and are worked out on the next read. The bag reports back through selectionChanged
 * and lastNotSelectedItemChanged. Inside performBatchRemoval, list updates and notifications wait
 * for the end of the batch.
 */
#include "categories/groups/GroupItem.h"

#include "categories/common/BatchRemoval.h"
#include "foundation/AsciiText.h"
#include "platform/api/CaseInsensitiveText.h"

#include <atomic>
#include <utility>

namespace tdl::categories {

namespace {

// Relaxed increments are enough: an id only has to be unique, it orders no other memory.
std::atomic<std::int64_t> nextId{0};

std::weak_ordering reversed(std::weak_ordering order)
{
    // Comparing 0 with the order swaps less and greater and leaves equivalent as it is.
    return 0 <=> order;
}

}  // namespace

std::shared_ptr<GroupItem> GroupItem::create(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
                                             std::shared_ptr<model::DisplayListModelProxyInterface> listProxy,
                                             model::GroupDateType dateType, model::GroupNameType nameType,
                                             std::shared_ptr<const platform::TextService> text)
{
    std::shared_ptr<GroupItem> group(
        new GroupItem(std::move(tracker), std::move(bag), std::move(listProxy), dateType, nameType, std::move(text)));
    // Both registrations need a shared pointer to the group, which does not exist while the
    // constructor runs; hence this factory function.
    group->m_selectionBag->listeners().add(group);
    group->m_tracker.registerContentProvider(group);
    return group;
}

GroupItem::GroupItem(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
                     std::shared_ptr<model::DisplayListModelProxyInterface> listProxy, model::GroupDateType dateType,
                     model::GroupNameType nameType, std::shared_ptr<const platform::TextService> text)
    : m_tracker(std::move(tracker)), m_selectionBag(std::move(bag)), m_listProxy(std::move(listProxy)),
      m_id(nextId.fetch_add(1, std::memory_order_relaxed)), m_dateType(dateType), m_groupNameType(nameType),
      m_text(std::move(text))
{}

GroupItem::~GroupItem()
{
    m_tracker.unregisterContentProvider();
}

model::FileType GroupItem::fileType() const
{
    // The first member speaks for the whole group; an empty group yields a null first.
    const auto& first = m_items.first();
    return first ? first->fileType() : model::FileType::none;
}

GroupItem::Date GroupItem::date() const
{
    if (m_dateIsInvalid)
        calculateDate();
    return m_date;
}

std::string GroupItem::sortName() const
{
    return sortHelper().name;
}

std::size_t GroupItem::nameCount(std::string_view name) const
{
    // Keys are ASCII-lowercased, so with members "A.txt" and "a.TXT" either spelling returns 2.
    const auto found = m_itemNames.find(foundation::lowerAscii(name));
    return found == m_itemNames.end() ? 0 : found->second;
}

// Adds to the name counts and the total without checking for a duplicate, so callers test m_items
// first. They also mark the caches stale and update the list, the bag's selectable items and the
// listener.
void GroupItem::insertMember(const FileItemPtr& item)
{
    m_items.insert(item);
    addName(*item);
    m_totalSize = checkedSizeSum(m_totalSize, item->size());
    item->setSelectionBag(m_selectionBag);
}

void GroupItem::addItem(const FileItemPtr& item)
{
    if (m_items.contains(*item))
        return;
    insertMember(item);
    m_listProxy->addItem(item);
    m_dateIsInvalid = true;
    m_sortHelperIsInvalid = true;
    m_selectionBag->addItemForSelect(item);
    notify(GroupChangeType::itemAdded);
}

void GroupItem::addItems(const std::vector<FileItemPtr>& items)
{
    std::vector<model::DisplayListModelProxyInterface::ItemPtr> added;
    added.reserve(items.size());
    for (const FileItemPtr& item : items) {
        // insertMember has already grown m_items, so this also catches repeats within the
        // argument: {a, b, a} adds two files.
        if (m_items.contains(*item))
            continue;
        insertMember(item);
        added.push_back(item);
    }
    // One list update and one notification serve the whole call, however many files it brings.
    m_listProxy->addItems(added);
    m_dateIsInvalid = true;
    m_sortHelperIsInvalid = true;
    // The downcast holds because only FileItemPtr values were put into added.
    for (const auto& item : added)
        m_selectionBag->addItemForSelect(std::static_pointer_cast<model::FileItem>(item));
    notify(GroupChangeType::itemAdded);
}

void GroupItem::removeItem(model::FileItem& item)
{
    if (!m_items.contains(item))
        return;
    // The group may hold the last reference to the item.
    const FileItemPtr keep = item.shared_from_this();
    m_items.erase(item);
    removeName(item);
    // Subtracts the size the item reports now, so the total stays exact only while a member's size
    // does not change.
    m_totalSize = checkedSizeSum(m_totalSize, -item.size());
    m_dateIsInvalid = true;
    m_sortHelperIsInvalid = true;
    m_selectionBag->removeItemForSelect(keep);
    // In a batch the list loses the group's files at its end, together: one
    // pass over the list instead of one per file. The bag's one-left-unticked
    // flag is taken anew then, or now: the bag does not count a file that is
    // no longer selectable as a change of its selection.
    if (BatchRemoval<GroupItem>::defer(shared_from_this())) {
        // The file has already left the members and the bag; the list, the flag and the listener
        // follow at the end of the batch. The stored pointer keeps it alive until then.
        m_leavingInBatch.push_back(keep);
        return;
    }
    m_listProxy->removeItem(item);
    m_selectionBag->updateHasLastNotSelectedItem();
    notify(GroupChangeType::itemRemoved);
}

void GroupItem::performBatchRemoval(const std::function<void()>& block)
{
    BatchRemoval<GroupItem>::perform(block, [](GroupItem& group) {
        // Emptied before the calls below, so that a removal they might set off starts a fresh
        // list. It can be empty from the start, when the group deferred only a flag change; then
        // no itemRemoved is sent.
        auto leaving = std::exchange(group.m_leavingInBatch, {});
        if (!leaving.empty())
            group.m_listProxy->removeItems(leaving);
        // The flag must be current before the members are told, since tellMembersOfLastNotSelected
        // reads it from the bag.
        group.m_selectionBag->updateHasLastNotSelectedItem();
        group.tellMembersOfLastNotSelected();
        if (!leaving.empty())
            group.notify(GroupChangeType::itemRemoved);
    });
}

void GroupItem::lastNotSelectedItemChanged(model::SelectionBag& bag)
{
    if (&bag != m_selectionBag.get())
        return;
    // In a batch the flag may come and go with every file the bag deselects
    // before the group lets it go: the members hear the outcome at the end.
    if (BatchRemoval<GroupItem>::defer(shared_from_this()))
        return;
    tellMembersOfLastNotSelected();
}

void GroupItem::tellMembersOfLastNotSelected()
{
    // Compared with what the members were last told: a flag that went from false to true and back
    // within a batch causes no update at all.
    const bool flag = m_selectionBag->hasLastNotSelectedItem();
    if (flag == m_membersShowLastNotSelected)
        return;
    m_membersShowLastNotSelected = flag;
    markItemsChanged();
}

bool GroupItem::isBatchRemovalRunning()
{
    return BatchRemoval<GroupItem>::isRunning();
}

void GroupItem::removeItemsFromSelectionBag()
{
    // Only the bag changes here; m_items, the name counts and the total size keep the files.
    for (const FileItemPtr& item : m_items)
        m_selectionBag->removeItemForSelect(item);
}

bool GroupItem::holdsItem(const model::SelectionBagItem& item) const
{
    const auto* file = dynamic_cast<const model::FileItem*>(&item);
    return file && m_items.contains(*file);
}

void GroupItem::addName(const model::FileItem& item)
{
    ++m_itemNames[foundation::lowerAscii(item.name())];
}

void GroupItem::removeName(const model::FileItem& item)
{
    // Looked up by the item's present name, so a member's name must not change between addName and
    // removeName.
    const auto found = m_itemNames.find(foundation::lowerAscii(item.name()));
    if (found == m_itemNames.end())
        return;
    // With "A.jpg" and "a.JPG" the key "a.jpg" counts 2, and removing one file leaves 1. The key
    // has to go at 0, because match searches every key and would otherwise find a file that has
    // left.
    if (--found->second == 0)
        m_itemNames.erase(found);
}

void GroupItem::calculateDate() const
{
    m_dateIsInvalid = false;
    if (m_dateType == model::GroupDateType::firstCreation) {
        const auto& first = m_items.first();
        // Seeded from a member rather than from Date{}, which would win std::min against every
        // later date. Only an empty group ends up with Date{}.
        Date date = first ? first->creationDate() : Date{};
        for (const FileItemPtr& item : m_items)
            date = std::min(date, item->creationDate());
        m_date = date;
        return;
    }
    // Here Date{} is a fitting start, as the latest date is wanted; an empty group keeps it.
    Date date{};
    for (const FileItemPtr& item : m_items)
        date = std::max(date, item->modificationDate());
    m_date = date;
}

const GroupItem::SortHelper& GroupItem::sortHelper() const
{
    // A const read may rewrite this cache and, through date(), the cached date as well.
    if (m_sortHelperIsInvalid) {
        const auto& first = m_items.first();
        m_sortHelper.name = first ? first->name() : std::string("/");
        m_sortHelper.size = m_totalSize;
        // Read through date(), not m_date, so that a stale date is renewed first.
        m_sortHelper.date = date();
        m_sortHelperIsInvalid = false;
    }
    return m_sortHelper;
}

GroupItemDisplayContent GroupItem::providedContent() const
{
    GroupItemDisplayContent content;
    content.totalDuplicatesCount = m_items.size();
    content.selectedDuplicatesCount = m_selectionBag->selectedCount();
    const auto& first = m_items.first();
    content.theMostRelevantItemUrl = first ? first->url() : std::string("/");
    content.totalSize = m_totalSize;
    content.date = date();
    content.fileType = fileType();
    content.nameType = m_groupNameType;
    return content;
}

void GroupItem::markItemsChanged()
{
    for (const FileItemPtr& item : m_items)
        item->tracker().contentChanged();
}

bool GroupItem::match(const std::string& filter, std::optional<model::SelectionFilterOption> option) const
{
    // Tested before the empty filter: in the selected-files view a group without a selected file
    // is hidden whatever the text.
    if (option == model::SelectionFilterOption::selected && m_selectionBag->selectedCount() < 1)
        return false;
    if (filter.empty())
        return true;
    // One matching member name is enough to show the group; names that differ only in ASCII case
    // are tested once.
    for (const auto& [name, count] : m_itemNames)
        if (platform::containsIgnoringCase(name, filter, m_text.get()))
            return true;
    return false;
}

// Size ties are settled by name ascending in both size orders. Groups named by date turn name
// orders into date orders, so the recursion goes at most from size to name to date and ends there.
// Equal dates stay equivalent.
std::weak_ordering GroupItem::compare(const GroupItem& other, model::AppCommonSortOption option) const
{
    using model::AppCommonSortOption;
    const SortHelper& mine = sortHelper();
    const SortHelper& theirs = other.sortHelper();
    const bool byDate = m_groupNameType == model::GroupNameType::date;
    const auto byName = [&] { return platform::compareIgnoringCase(mine.name, theirs.name, m_text.get()); };
    switch (option) {
    case AppCommonSortOption::sizeDescending: {
        // Operands are swapped for descending order: 10 here against 30 there gives 30 <=> 10,
        // greater, so this group sorts after the other.
        const auto order = theirs.size <=> mine.size;
        return order != 0 ? std::weak_ordering(order) : compare(other, AppCommonSortOption::nameAscending);
    }
    case AppCommonSortOption::sizeAscending: {
        const auto order = mine.size <=> theirs.size;
        return order != 0 ? std::weak_ordering(order) : compare(other, AppCommonSortOption::nameAscending);
    }
    case AppCommonSortOption::nameDescending:
        return byDate ? compare(other, AppCommonSortOption::dateDescending) : reversed(byName());
    case AppCommonSortOption::dateDescending: return std::weak_ordering(theirs.date <=> mine.date);
    case AppCommonSortOption::dateAscending: return std::weak_ordering(mine.date <=> theirs.date);
    case AppCommonSortOption::nameAscending:
    // Kind has no order of its own among groups and sorts like name ascending.
    case AppCommonSortOption::kind: break;
    }
    return byDate ? compare(other, AppCommonSortOption::dateAscending) : byName();
}

model::ListItemComparator GroupItem::comparator(model::AppCommonSortOption option)
{
    return
        [option](const model::ConvertibleToBaseListDisplayItem& a, const model::ConvertibleToBaseListDisplayItem& b) {
            const auto* first = dynamic_cast<const GroupItem*>(&a);
            const auto* second = dynamic_cast<const GroupItem*>(&b);
            if (!first || !second)
                return std::weak_ordering::less;
            return first->compare(*second, option);
        };
}

// Null when the item is not a file, has no group, or its group is of another type.
std::shared_ptr<GroupItem> GroupItem::groupOfItem(const model::SelectionBag::ItemPtr& item)
{
    const auto* file = dynamic_cast<const model::FileItem*>(item.get());
    return file ? std::dynamic_pointer_cast<GroupItem>(file->group()) : nullptr;
}

void GroupItem::selectionChanged(model::SelectionBag& bag)
{
    if (&bag != m_selectionBag.get())
        return;
    // Only in the selected-files view can a change of selection alter what the group shows.
    if (m_listProxy->selectionOption() == model::SelectionFilterOption::selected) {
        if (m_listProxy->ignoreSelectionOption()) {
            // The list ignores the selection here and needs no rebuild; the group's visibility is
            // in question only once nothing is selected.
            if (m_selectionBag->selectedCount() == 0)
                notify(GroupChangeType::changedFilterVisibility);
        } else {
            // Must be read before the rebuild. Only crossing between empty and not empty counts:
            // going from 1 visible file to 0 notifies, from 3 to 2 does not.
            const bool wasEmpty = m_listProxy->visibleCount() == 0;
            m_listProxy->setNeedsRebuild();
            if (wasEmpty != (m_listProxy->visibleCount() == 0))
                notify(GroupChangeType::changedFilterVisibility);
        }
    }
    // Needed in every view, because the provided content includes the selected count.
    m_tracker.contentChanged();
}

void GroupItem::notify(GroupChangeType change)
{
    // The locked pointer keeps the listener alive during the call; with no listener left the
    // change goes untold.
    if (const auto listener = m_changeListener.lock())
        listener->groupDidChange(*this, change);
}

}  // namespace tdl::categories
