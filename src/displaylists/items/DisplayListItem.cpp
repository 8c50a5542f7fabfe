/*
 * Answers an outline's questions about a list from a structure that is built lazily. The first
 * snapshot waits in m_pending until materialize turns it into m_content, its rows and, that first
 * time, the selection and the auto-select flag. Readers trigger this step through content(), while
 * contentDidChange materializes an accepted snapshot at once. A changed selection travels back to
 * the proxy as a pushed request.
 */
#include "displaylists/items/DisplayListItem.h"

#include "displaylists/items/PushableRequestToSetSelectionIntoContainer.h"
#include "displaylists/structures/DisplayStructureBuilder.h"
#include "displaylists/structures/EmptyDisplayStructureList.h"

namespace tdl::displaylists {

std::shared_ptr<DisplayListItem> DisplayListItem::create(Tracker tracker,
                                                         std::shared_ptr<const DisplayListSnapshot> content)
{
    auto node = std::shared_ptr<DisplayListItem>(new DisplayListItem(std::move(tracker), std::move(content)));
    node->m_tracker.addContentObserver(node);
    return node;
}

// A null snapshot counts as generation 0, so the first one delivered is accepted; until then the
// node shows an empty list.
DisplayListItem::DisplayListItem(Tracker tracker, std::shared_ptr<const DisplayListSnapshot> content)
    : m_tracker(std::move(tracker)), m_pending(std::move(content)), m_generation(m_pending ? m_pending->generation : 0)
{}

DisplayListItem::~DisplayListItem()
{
    m_tracker.removeContentObserver(this);
}

void DisplayListItem::materialize() const
{
    if (!m_pending) {
        if (!m_content) {
            m_content = std::make_shared<EmptyDisplayStructureList>();
            m_contentRows = nullptr;
        }
    } else {
        // A snapshot taken while a node lived comes with its structure built.
        auto built = m_pending->prepared ? *m_pending->prepared : DisplayStructureBuilder::build(*m_pending);
        // Read before the reset, which may release the last reference to the snapshot.
        const bool listsEveryItem = m_pending->listsEveryItem;
        m_pending.reset();
        m_content = std::move(built.structure);
        m_contentRows = std::move(built.rows);
        if (listsEveryItem)
            m_wholeList = m_content;
        // Only the first structure supplies the selection; later ones leave the item chosen
        // through setSelectedItem in place.
        if (!m_autoSelectKnown)
            m_selectedItem = std::move(built.selectedItem);
    }
    if (!m_autoSelectKnown) {
        m_autoSelectKnown = true;
        m_autoSelectAction = m_content->isListSupportAutoSelectAction();
    }
}

const std::shared_ptr<ListStructureDisplayItem>& DisplayListItem::content()
{
    if (m_pending || !m_content)
        materialize();
    return m_content;
}

std::size_t DisplayListItem::numberOfChildren(const BaseListDisplayItem* item)
{
    return content()->numberOfChildren(item);
}

std::shared_ptr<BaseListDisplayItem> DisplayListItem::child(std::ptrdiff_t index, const BaseListDisplayItem* item)
{
    return content()->child(index, item);
}

void DisplayListItem::appendChildren(const BaseListDisplayItem* item, std::vector<ChildEntry>& children)
{
    content()->appendChildren(item, children);
}

std::shared_ptr<const OutlineRows> DisplayListItem::outlineRows()
{
    // Called for its side effect: it builds a pending structure, so the rows returned belong to
    // the one now shown.
    content();
    return m_contentRows;
}

bool DisplayListItem::isListSupportAutoSelectAction() const
{
    if (!m_autoSelectKnown)
        materialize();
    return m_autoSelectAction;
}

std::shared_ptr<BaseListDisplayItem> DisplayListItem::selectedItem()
{
    content();
    return m_selectedItem;
}

void DisplayListItem::setSelectedItem(std::shared_ptr<BaseListDisplayItem> item)
{
    // Must come before the assignment: a first materialize run later would overwrite the new
    // selection with the snapshot's own.
    content();
    const bool same = item == m_selectedItem;
    m_selectedItem = item;
    if (same)
        return;
    // Sends the row's id; a null item, or one that stands for no model item, sends none.
    std::make_shared<PushableRequestToSetSelectionIntoContainer>(m_tracker, item ? item->rowId() : std::nullopt)
        ->push();
}

void DisplayListItem::contentDidChange(Id, const std::any& content)
{
    // With m_generation at 5, a snapshot of generation 4 is dropped, while one of 5 or 6 replaces
    // the structure.
    const auto* snapshot = std::any_cast<std::shared_ptr<const DisplayListSnapshot>>(&content);
    // Snapshots are taken on other threads: one taken before the node's own
    // may still arrive after it, and must not bring back older rows.
    if (snapshot && *snapshot && (*snapshot)->generation >= m_generation) {
        if (!m_autoSelectKnown)
            materialize();  // the first structure fixes the auto-select flag and the selection
        m_generation = (*snapshot)->generation;
        m_pending = *snapshot;
        materialize();
    }
    m_listeners.forEach([this](ListStructureDisplayItemListener& listener) { listener.listStructureChanged(*this); });
}

}  // namespace tdl::displaylists
