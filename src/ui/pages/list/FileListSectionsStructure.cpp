/*
 * Stands between an outline and a wrapped list, swapping each plain section for a shown one on the
 * way out and mapping it back on the way in. Rows can be read one by one, as a batch of children
 * or as a ready-walked table, and all three draw on the same cache, so a section is the same
 * object whichever way it is reached. The cache lasts until the wrapped list reports a change.
 */
#include "ui/pages/list/FileListSectionsStructure.h"

#include "displaylists/structures/OutlineRows.h"

#include <typeinfo>

namespace tdl::ui {

using displaylists::BaseListDisplayItem;

std::shared_ptr<FileListSectionsStructure> FileListSectionsStructure::create(
    std::shared_ptr<displaylists::ListStructureDisplayItem> wrapped)
{
    auto structure = std::make_shared<FileListSectionsStructure>(Token{}, std::move(wrapped));
    // Done here and not in the constructor, since the listener list needs a shared_ptr to refer to
    // weakly.
    structure->m_wrapped->listeners().add(
        std::static_pointer_cast<displaylists::ListStructureDisplayItemListener>(structure));
    return structure;
}

FileListSectionsStructure::FileListSectionsStructure(Token,
                                                     std::shared_ptr<displaylists::ListStructureDisplayItem> wrapped)
    : m_wrapped(std::move(wrapped)),
      m_wrappedSelection(dynamic_cast<displaylists::SelectionContainer*>(m_wrapped.get()))
{}

FileListSectionsStructure::~FileListSectionsStructure()
{
    m_wrapped->listeners().remove(static_cast<displaylists::ListStructureDisplayItemListener*>(this));
}

const BaseListDisplayItem* FileListSectionsStructure::wrappedItem(const BaseListDisplayItem* item) const
{
    if (!item)
        return nullptr;
    auto found = m_wrappedOf.find(item);
    // An item not in the map stands for itself: file rows are the same objects on both sides.
    return found == m_wrappedOf.end() ? item : found->second.get();
}

FileListSectionsStructure::Item FileListSectionsStructure::shown(Item item)
{
    // Asked for every row of every walk: plain casts, no count taken.
    auto* section = dynamic_cast<Section*>(item.get());
    // Anything but a list section, and a section already in its shown form, passes through
    // unchanged.
    if (!section || dynamic_cast<GroupListDisplayItemImpl*>(item.get()))
        return item;
    // One shown section per wrapped section: a second read finds the entry filled and returns the
    // same object.
    auto& made = m_sections[section];
    if (!made) {
        made = GroupListDisplayItemImpl::create(section->name(), section->groups());
        // Shares ownership with the item while pointing at the section. Holding it keeps the
        // section alive, so its address, the key in m_sections, cannot be reused by another
        // section while the entry exists.
        m_wrappedOf[made.get()] = std::shared_ptr<Section>(item, section);
    }
    return made;
}

std::size_t FileListSectionsStructure::numberOfChildren(const BaseListDisplayItem* item)
{
    return m_wrapped->numberOfChildren(wrappedItem(item));
}

FileListSectionsStructure::Item FileListSectionsStructure::child(std::ptrdiff_t index, const BaseListDisplayItem* item)
{
    return shown(m_wrapped->child(index, wrappedItem(item)));
}

void FileListSectionsStructure::appendChildren(const BaseListDisplayItem* item,
                                               std::vector<displaylists::ChildEntry>& children)
{
    // Entries the caller already had are left alone: with 3 present and 2 appended, only indexes 3
    // and 4 are looked at.
    const std::size_t first = children.size();
    m_wrapped->appendChildren(wrappedItem(item), children);
    for (std::size_t at = first; at < children.size(); ++at) {
        auto& child = children[at].item;
        // Only a list section of exactly this class is shown anew (the one
        // class derived from it is the shown section itself). A section is
        // never empty, so a row without children (every file row) is not
        // even read.
        if (child && children[at].childCount > 0 && typeid(*child) == typeid(Section))
            child = shown(std::move(child));
    }
}

std::shared_ptr<const displaylists::OutlineRows> FileListSectionsStructure::outlineRows()
{
    auto rows = m_wrapped->outlineRows();
    if (!rows)
        return nullptr;
    // Compared by pointer: the same table as last time means m_rows still fits. Keeping the old
    // table in m_wrappedRows stops a new one from appearing at its address.
    if (rows != m_wrappedRows) {
        // Row index and replacement, in ascending order: a section at row 0 with two files and no
        // deeper rows, followed by another section, gives entries for 0 and 3.
        std::vector<std::pair<int, Item>> shownSections;
        for (int at = 0; at < rows->size(); ++at) {
            const auto* row = rows->row(at);
            // As appendChildren() tells them: a list section has rows.
            if (row->childCount > 0 && typeid(*row->item) == typeid(Section))
                shownSections.emplace_back(at, shown(row->item));
        }
        m_wrappedRows = std::move(rows);
        m_rows = displaylists::OutlineRows::replacing(m_wrappedRows, std::move(shownSections));
    }
    return m_rows;
}

FileListSectionsStructure::Item FileListSectionsStructure::selectedItem()
{
    // The wrapped list answers when it is a selection container itself; otherwise the item is kept
    // here. Either way the item is passed as it is, without mapping between shown and wrapped
    // sections.
    return m_wrappedSelection ? m_wrappedSelection->selectedItem() : m_selected;
}

void FileListSectionsStructure::setSelectedItem(Item item)
{
    if (m_wrappedSelection)
        m_wrappedSelection->setSelectedItem(std::move(item));
    else
        m_selected = std::move(item);
}

FileListSectionsStructure::Item FileListSectionsStructure::selectedItemNeighbor()
{
    return m_wrappedSelection ? m_wrappedSelection->selectedItemNeighbor() : m_neighbor;
}

void FileListSectionsStructure::setSelectedItemNeighbor(Item item)
{
    if (m_wrappedSelection)
        m_wrappedSelection->setSelectedItemNeighbor(std::move(item));
    else
        m_neighbor = std::move(item);
}

void FileListSectionsStructure::listStructureChanged(displaylists::ListStructureDisplayItem&)
{
    // Both maps and both row tables go together, and before the listeners are told: a listener may
    // read the structure again during the call and must not be given sections of the old list.
    m_sections.clear();
    m_wrappedOf.clear();
    m_wrappedRows = nullptr;
    m_rows = nullptr;
    m_listeners.forEach(
        [this](displaylists::ListStructureDisplayItemListener& listener) { listener.listStructureChanged(*this); });
}

}  // namespace tdl::ui
