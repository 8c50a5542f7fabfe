/*
 * Keeps one row of a remove list: its checked state, whether a run started without it, and how its
 * removal ended. Display content, size, tree node and scanned entry are read from the file item as
 * the row is made; later calls change only flags and state and announce that through the tracker.
 * The checked state also goes back to the file item, and a success goes on to the scanned tree.
 */
#include "removal/list/SimpleRemoveItem.h"

#include "removal/pipeline/ScannedEntryOfItem.h"

namespace tdl::removal {

namespace {

SimpleRemoveItemDisplayContent readContent(const model::ItemConvertibleToRemoveListModelItem& item)
{
    SimpleRemoveItemDisplayContent content;
    if (const auto configurator = item.removeItemContent()) {
        content.isDirectory = configurator->isDirectory();
        content.url = configurator->url();
        content.size = configurator->size();
        content.contentModificationDate = configurator->contentModificationDate();
    }
    return content;
}

}  // namespace

std::shared_ptr<SimpleRemoveItem> SimpleRemoveItem::create(
    Tracker tracker, std::shared_ptr<model::ItemConvertibleToRemoveListModelItem> relatedFileItem,
    std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter, const platform::RemovalFileSystem* fileSystem)
{
    auto item = std::shared_ptr<SimpleRemoveItem>(
        new SimpleRemoveItem(std::move(tracker), std::move(relatedFileItem), std::move(treeChangeCenter), fileSystem));
    // Registration takes a shared pointer to the row, which does not exist until the constructor
    // has returned.
    item->m_tracker.registerContentProvider(item);
    return item;
}

// The initialisers rely on the declaration order in the class: m_content reads the parameter
// before it is moved from, and m_node, m_size and m_entry read members set before them.
// relatedFileItem must not be null.
SimpleRemoveItem::SimpleRemoveItem(Tracker tracker,
                                   std::shared_ptr<model::ItemConvertibleToRemoveListModelItem> relatedFileItem,
                                   std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter,
                                   const platform::RemovalFileSystem* fileSystem)
    : m_tracker(std::move(tracker)), m_content(readContent(*relatedFileItem)),
      m_relatedFileItem(std::move(relatedFileItem)), m_node(m_relatedFileItem->fileSystemItem()),
      m_size(m_relatedFileItem->size()), m_entry(m_node ? scannedEntryOfItem(*m_node) : std::nullopt),
      m_treeChangeCenter(std::move(treeChangeCenter))
{
    // The scan keeps no inode per node: the entry is identified as the list
    // is made, and the removal acts only on that same entry.
    if (m_entry && fileSystem)
        m_entry->identity = fileSystem->identify(*m_entry);
}

SimpleRemoveItem::~SimpleRemoveItem()
{
    m_tracker.unregisterContentProvider();
}

void SimpleRemoveItem::setIsSelected(bool selected)
{
    m_isSelected = selected;
    m_relatedFileItem->setIsSelected(selected);
    m_tracker.contentChanged();
}

void SimpleRemoveItem::setRemoveStartedSkippingCurrentItem(bool skipped)
{
    if (m_removeStartedSkippingCurrentItem == skipped)
        return;
    m_removeStartedSkippingCurrentItem = skipped;
    m_tracker.contentChanged();
}

void SimpleRemoveItem::applyResult(const std::optional<model::AppError>& error)
{
    if (error) {
        m_state = RemoveItemState::failed(error);
        m_tracker.contentChanged();
        return;
    }
    m_state = RemoveItemState::removed();
    m_tracker.contentChanged();
    // The row already reads as removed when the tree drops its node, so code run by that removal
    // finds the final state.
    if (m_treeChangeCenter && m_node)
        m_treeChangeCenter->removeItem(m_node);
}

}  // namespace tdl::removal
