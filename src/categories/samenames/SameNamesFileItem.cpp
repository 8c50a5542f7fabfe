/*
 * Ties one node of the file tree to its row in a same-name group. create() builds the item and
 * then registers it for tree changes and as a content provider, and the destructor ends the
 * provider role. The tick is not stored here: reading and writing it go to the bag, so an item
 * without a bag reads as unselected. Path and dates are copied once in the constructor, while the
 * size is asked of the node on each call.
 */
#include "categories/samenames/SameNamesFileItem.h"

#include "categories/common/CaseInsensitiveText.h"
#include "categories/samenames/SameNamesGroupItem.h"
#include "model/items/FileItem.h"

#include <utility>

namespace tdl::categories {

std::shared_ptr<SameNamesFileItem> SameNamesFileItem::create(
    Tracker tracker, filetree::FileSystemItemPtr content, const std::shared_ptr<SameNamesGroupItem>& group,
    const std::shared_ptr<model::FileTreeChangeCenter>& treeCenter, model::FileType fileType,
    std::shared_ptr<const platform::TextService> text)
{
    // Both registrations take a shared pointer to the item, which does not exist while the
    // constructor runs; hence the two steps. The constructor is private, so make_shared cannot be
    // used.
    std::shared_ptr<SameNamesFileItem> item(
        new SameNamesFileItem(std::move(tracker), std::move(content), group, fileType, std::move(text)));
    // Without a tree center the item still works as a row, but it gets no news of its node from
    // one.
    if (treeCenter)
        item->m_treeRegistration = treeCenter->addObserver(item, item->m_content);
    item->m_tracker.registerContentProvider(item);
    return item;
}

SameNamesFileItem::SameNamesFileItem(Tracker tracker, filetree::FileSystemItemPtr content,
                                     const std::shared_ptr<SameNamesGroupItem>& group, model::FileType fileType,
                                     std::shared_ptr<const platform::TextService> text)
    : m_tracker(std::move(tracker)), m_content(std::move(content)), m_group(group), m_fileType(fileType),
      m_text(std::move(text))
{
    m_calculatedPath = m_content->path();
    // 1 January 1970 UTC when the file gives no date.
    m_modificationDate = m_content->getFileItemLastModificationDate().value_or(Date{});
    m_creationDate = m_content->getFileItemCreationDate().value_or(Date{});
}

SameNamesFileItem::~SameNamesFileItem()
{
    m_tracker.unregisterContentProvider();
}

void SameNamesFileItem::preloadDates(const filetree::FileSystemItem& item)
{
    (void)item.getFileItemLastModificationDate();
    (void)item.getFileItemCreationDate();
}

SameNamesFileItemDisplayContent SameNamesFileItem::makeDisplayContent() const
{
    const auto bag = selectionBag();
    SameNamesFileItemDisplayContent content;
    content.selected = isSelected();
    content.url = m_calculatedPath;
    content.size = size();
    content.contentCreationDate = m_creationDate;
    content.contentModificationDate = m_modificationDate;
    // With the bag gone both flags are false, so the row shows as unticked and not as the last one
    // left.
    content.lastSelected = bag && bag->hasLastNotSelectedItem();
    return content;
}

bool SameNamesFileItem::isSelected() const
{
    const auto bag = selectionBag();
    // The bag looks items up by a non-const pointer, so the cast only adapts the type.
    return bag && bag->contains(std::const_pointer_cast<SameNamesFileItem>(shared_from_this()));
}

void SameNamesFileItem::setIsSelected(bool selected)
{
    if (const auto bag = selectionBag()) {
        if (selected)
            bag->select(shared_from_this());
        else
            bag->deselect(shared_from_this());
    }
    m_tracker.contentChanged();
}

bool SameNamesFileItem::match(const std::string& filter, std::optional<model::SelectionFilterOption> option) const
{
    // The selection option is tested before the text, so an unticked file fails under it even with
    // an empty filter.
    if (option == model::SelectionFilterOption::selected && !isSelected())
        return false;
    if (filter.empty())
        return true;
    return containsIgnoringCase(m_content->name(), filter, m_text.get());
}

std::shared_ptr<const model::SimpleRemoveItemDisplayContentConfigurator> SameNamesFileItem::removeItemContent() const
{
    const bool isDirectory = m_content->isDir() && !m_content->isPackage();
    return std::make_shared<model::FileItem::Res>(isDirectory, m_calculatedPath, size(), m_modificationDate);
}

void SameNamesFileItem::treeItemDescendantRemoved(filetree::FileSystemItem& item)
{
    // Nodes are compared by address: another node with the same path is not this item's.
    if (&item != m_content.get())
        return;
    // size() reads the node afresh, so a bag that holds this item must learn that its sum may
    // differ.
    if (const auto bag = selectionBag())
        bag->markSizeChanged();
    m_tracker.contentChanged();
}

void SameNamesFileItem::treeItemRemoved(filetree::FileSystemItem& item)
{
    if (&item != m_content.get())
        return;
    // The group usually holds the last reference: keep the item alive until done.
    const auto self = shared_from_this();
    // The tick goes first because the group's removeItem() does not clear it for the caller.
    setIsSelected(false);
    if (const auto owner = group())
        owner->removeItem(*this);
}

}  // namespace tdl::categories
