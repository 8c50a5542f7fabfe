/*
 * Holds a remove list's live figures and builds its row structure lazily. create() registers the
 * object for content updates, contentDidChange() swaps in new figures and tells the listeners, and
 * the first removeList() turns the stored rows into a structure that is cached from then on.
 */
#include "displaylists/removal/StandardRemoveListDisplayItem.h"

#include "displaylists/removal/FolderDisplayStructureList.h"
#include "displaylists/removal/OutlineDisplayStructureList.h"
#include "displaylists/removal/RemoveDisplayItem.h"

namespace tdl::displaylists {

namespace {

// The structure of `rows` for their view mode, results split; main thread.
std::shared_ptr<ListStructureDisplayItem> makeStructure(const removal::RemoveListRowsSnapshot& rows)
{
    RemoveFilesDisplayStructureList::Rows items;
    items.reserve(rows.rows.size());
    for (const auto& row : rows.rows)
        items.push_back(RemoveDisplayItem::create(row));
    // A second loop, so that every row item exists before the first announcement goes out.
    for (const auto& row : rows.rows)
        row.tracker.contentChanged();
    // The snapshot's mode decides, not m_viewMode, so a setViewMode() call before the first
    // removeList() does not alter the structure.
    switch (rows.viewMode) {
    case removal::RemoveListView::outline: return std::make_shared<OutlineDisplayStructureList>(items, true);
    case removal::RemoveListView::folders: return std::make_shared<FolderDisplayStructureList>(items, true);
    case removal::RemoveListView::plane: break;
    }
    return std::make_shared<RemoveFilesDisplayStructureList>(items, true);
}

}  // namespace

std::shared_ptr<StandardRemoveListDisplayItem> StandardRemoveListDisplayItem::create(
    removal::StandardRemoveListSnapshot snapshot)
{
    auto item = std::shared_ptr<StandardRemoveListDisplayItem>(new StandardRemoveListDisplayItem(std::move(snapshot)));
    // Done here and not in the constructor because registering takes the owning shared_ptr, which
    // does not exist until construction has finished.
    item->m_tracker.addContentObserver(item);
    return item;
}

StandardRemoveListDisplayItem::StandardRemoveListDisplayItem(removal::StandardRemoveListSnapshot snapshot)
    : m_tracker(std::move(snapshot.tracker)), m_rows(std::move(snapshot.structure)), m_content(snapshot.data)
{
    if (m_rows)
        m_viewMode = m_rows->viewMode;
}

StandardRemoveListDisplayItem::~StandardRemoveListDisplayItem()
{
    // Passes the raw pointer, since no shared_ptr to this object can be obtained once its
    // destructor runs.
    m_tracker.removeContentObserver(this);
}

std::shared_ptr<ListStructureDisplayItem> StandardRemoveListDisplayItem::removeList() const
{
    if (!m_removeList) {
        m_removeList = m_rows
            ? makeStructure(*m_rows)
            : std::make_shared<RemoveFilesDisplayStructureList>(RemoveFilesDisplayStructureList::Rows{}, true);
        // The rows are needed only once; without a snapshot an empty plain list is cached, so the
        // result is not null.
        m_rows.reset();
    }
    return m_removeList;
}

void StandardRemoveListDisplayItem::contentDidChange(Id, const std::any& content)
{
    // The pointer form of any_cast yields null on another type instead of throwing.
    const auto* data = std::any_cast<removal::StandardRemoveListData>(&content);
    if (!data)
        return;
    // Stored before the listeners run, so they read the new figures.
    m_content = *data;
    m_listeners.forEach([](RemoveViewRepresentationListener& listener) { listener.representationDidChange(); });
}

}  // namespace tdl::displaylists
