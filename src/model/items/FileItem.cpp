/*
 * Presents one node of the scanned tree as a list row that can be selected, filtered, sorted and
 * removed. Dates and path are copied at construction, while name and size are read from the node
 * on each call. Selection is not stored in the item: reads and writes go to the bag given through
 * setSelectionBag, and without a live bag the item counts as unselected. Selection writes and
 * removals in the tree both end in a change announced through the tracker, which is how the row is
 * refreshed.
 */
#include "model/items/FileItem.h"

#include "filetree/tree/FolderSystemItem.h"
#include "model/items/GroupItemInterface.h"
#include "platform/api/CaseInsensitiveText.h"
#include "platform/api/TextService.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace tdl::model {

namespace {

// Turns an ascending result into a descending one. Equivalent stays equivalent, so ties remain
// ties.
std::weak_ordering reversed(std::weak_ordering order)
{
    if (order == std::weak_ordering::less)
        return std::weak_ordering::greater;
    if (order == std::weak_ordering::greater)
        return std::weak_ordering::less;
    return order;
}

// The item's date when the node has none.
constexpr FileItem::Date kReferenceDate{};  // 1 January 1970 00:00:00 UTC

}  // namespace

// Construction takes two steps because both registrations need a shared pointer to the item, and
// none exists while the constructor is still running.
std::shared_ptr<FileItem> FileItem::create(Tracker tracker, filetree::FileSystemItemPtr content,
                                           const std::shared_ptr<GroupItemInterface>& group,
                                           const std::shared_ptr<FileTreeChangeCenter>& treeChangeCenter,
                                           bool useCreationDate, FileType fileType,
                                           std::shared_ptr<const platform::TextService> textService)
{
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<FileItem> item(
        new FileItem(std::move(tracker), std::move(content), group, useCreationDate, fileType));
    item->m_textService = std::move(textService);
    // The registration lives in the item and ends with it. Without a tree change center the item
    // is simply not told about removals.
    if (treeChangeCenter)
        item->m_treeRegistration = treeChangeCenter->addObserver(item, item->m_content);
    // Kept last, so the item becomes a content provider only once its text service and tree
    // registration are in place.
    item->m_tracker.registerContentProvider(item);
    return item;
}

FileItem::FileItem(Tracker tracker, filetree::FileSystemItemPtr content,
                   const std::shared_ptr<GroupItemInterface>& group, bool useCreationDate, FileType fileType)
    : m_fileType(fileType), m_tracker(std::move(tracker)), m_content(std::move(content)), m_group(group),
      m_useCreationDate(useCreationDate)
{
    // The node must not be null: it is dereferenced from here on without a check.
    m_modificationDate = m_content->getFileItemLastModificationDate().value_or(kReferenceDate);
    std::optional<Date> creation;
    if (m_useCreationDate)
        creation = m_content->getFileItemCreationDateFromExif();
    // Falls back step by step: a photo without an Exif date gets the file's creation date, and a
    // node without that either gets the reference date.
    if (!creation)
        creation = m_content->getFileItemCreationDate();
    m_creationDate = creation.value_or(kReferenceDate);
    m_calculatedPath = m_content->path();
    // Built now and kept by the node, so later auto-selection passes find it ready.
    (void)m_content->getAutoSelectData();
}

FileItem::~FileItem()
{
    // Pairs with the registration at the end of create(). The tree registration needs no call
    // here, since its member is destroyed right after this body.
    m_tracker.unregisterContentProvider();
}

std::string FileItem::name() const
{
    return std::string(m_content->name());
}

FileItemDisplayContent FileItem::displayContent() const
{
    FileItemDisplayContent content;
    content.setState(displayState());
    content.url = url();
    content.contentModificationDate = m_modificationDate;
    content.contentCreationDate = m_creationDate;
    content.fileType = m_fileType;
    content.useCreationDate = m_useCreationDate;
    return content;
}

FileItemDisplayState FileItem::displayState() const
{
    const auto bag = selectionBag();
    FileItemDisplayState state;
    state.size = size();
    state.selected = isSelected();
    state.lastSelected = bag && bag->hasLastNotSelectedItem();
    return state;
}

bool FileItem::isSelected() const
{
    const auto bag = selectionBag();
    // In a const method shared_from_this() yields a pointer to const, so the cast is needed to
    // form the bag's argument; nothing is modified through it.
    return bag && bag->contains(std::const_pointer_cast<FileItem>(shared_from_this()));
}

void FileItem::setIsSelected(bool selected)
{
    if (const auto bag = selectionBag()) {
        if (selected)
            bag->select(shared_from_this());
        else
            bag->deselect(shared_from_this());
    }
    m_tracker.contentChanged();
}

void FileItem::deselect()
{
    setIsSelected(false);
}

void FileItem::select()
{
    setIsSelected(true);
}

std::int64_t FileItem::size() const
{
    return m_content->logicalSize();
}

bool FileItem::match(const std::string& filter, std::optional<SelectionFilterOption> option) const
{
    // An empty option never equals `selected`, so "all" goes straight on to the text check.
    if (option == SelectionFilterOption::selected && !isSelected())
        return false;
    if (filter.empty())
        return true;
    return platform::containsIgnoringCase(m_content->name(), filter, m_textService.get());
}

std::shared_ptr<const SimpleRemoveItemDisplayContentConfigurator> FileItem::removeItemContent() const
{
    // A package is a directory on disk but is listed as a single file.
    const bool isDirectory = m_content->isDir() && !m_content->isPackage();
    return std::make_shared<Res>(isDirectory, url(), size(), m_modificationDate);
}

void FileItem::treeItemDescendantRemoved(filetree::FileSystemItem& item)
{
    if (&item != m_content.get())
        return;
    // The item stays selected, but its size may now differ, so the bag is told separately from the
    // row.
    if (const auto bag = selectionBag())
        bag->markSizeChanged();
    m_tracker.contentChanged();
}

void FileItem::treeItemRemoved(filetree::FileSystemItem& item)
{
    if (&item != m_content.get())
        return;
    // The group usually holds the last reference: keep the item alive until done.
    const auto self = shared_from_this();
    // Deselects before the group lets go of the item, so the bag does not go on counting a file
    // that has left the tree.
    if (const auto bag = selectionBag())
        bag->deselect(self);
    m_tracker.contentChanged();
    if (const auto owner = group())
        owner->removeItem(*this);
}

int FileItem::getLevel() const
{
    return m_content->getLevel();
}

void FileItem::selectItemForced(bool)
{
    // The argument is ignored: the item ends up selected for true and false alike.
    setIsSelected(true);
}

std::optional<std::string> FileItem::getParentFolderItemPath() const
{
    const filetree::FolderSystemItem* parent = m_content->parent();
    if (!parent)
        return std::nullopt;
    std::string path = parent->path();
    // An empty parent path is reported like a missing parent, so callers have one case to handle.
    if (path.empty())
        return std::nullopt;
    return path;
}

// Size ties are broken by ascending name, then path, in both directions: with a=5, b=5 and c=9,
// descending gives c, a, b and ascending gives a, b, c. Date ties skip the name and use the path,
// reversed for the descending order, so the two date orders mirror each other exactly.
std::weak_ordering FileItem::compare(const FileItem& other, AppCommonSortOption option) const
{
    const platform::TextService* text = m_textService.get();
    const auto byName = [&] { return platform::compareIgnoringCase(m_content->name(), other.m_content->name(), text); };
    const auto byPath = [&] { return platform::compareIgnoringCase(m_calculatedPath, other.m_calculatedPath, text); };
    const auto nameThenPath = [&] {
        const auto order = byName();
        return order != 0 ? order : byPath();
    };

    switch (option) {
    case AppCommonSortOption::sizeDescending: {
        // Swapping the operands puts the larger size first without reversing the tie-break.
        const auto order = other.size() <=> size();
        return order != 0 ? std::weak_ordering(order) : nameThenPath();
    }
    case AppCommonSortOption::sizeAscending: {
        const auto order = size() <=> other.size();
        return order != 0 ? std::weak_ordering(order) : nameThenPath();
    }
    case AppCommonSortOption::nameAscending:
    // Kind plays no part in the comparison; the division into kinds comes from the list's
    // sections, and items are ordered by name.
    case AppCommonSortOption::kind: return nameThenPath();
    case AppCommonSortOption::nameDescending: return reversed(nameThenPath());
    case AppCommonSortOption::dateDescending: {
        const auto order = other.m_modificationDate <=> m_modificationDate;
        return order != 0 ? std::weak_ordering(order) : reversed(byPath());
    }
    case AppCommonSortOption::dateAscending: {
        const auto order = m_modificationDate <=> other.m_modificationDate;
        return order != 0 ? std::weak_ordering(order) : byPath();
    }
    }
    return std::weak_ordering::equivalent;
}

ListItemComparator FileItem::comparator(AppCommonSortOption option)
{
    // `option` is captured by value because the returned function outlives this call.
    return [option](const ConvertibleToBaseListDisplayItem& a, const ConvertibleToBaseListDisplayItem& b) {
        const auto* first = dynamic_cast<const FileItem*>(&a);
        const auto* second = dynamic_cast<const FileItem*>(&b);
        if (!first || !second)
            return std::weak_ordering::less;
        return first->compare(*second, option);
    };
}

ListItemComparator FileItem::pathComparator()
{
    return [](const ConvertibleToBaseListDisplayItem& a, const ConvertibleToBaseListDisplayItem& b) {
        const auto* first = dynamic_cast<const FileItem*>(&a);
        const auto* second = dynamic_cast<const FileItem*>(&b);
        if (!first || !second)
            return std::weak_ordering::less;
        // There is no further tie-break: /a/B.txt and /a/b.txt compare as equivalent.
        return platform::compareIgnoringCase(first->m_calculatedPath, second->m_calculatedPath,
                                             first->m_textService.get());
    };
}

}  // namespace tdl::model
