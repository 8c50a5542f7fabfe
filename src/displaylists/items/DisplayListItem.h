#pragma once

#include "displaylists/items/SelectionContainer.h"
#include "displaylists/proxies/DisplayListSnapshot.h"
#include "displaylists/structures/ListStructureDisplayItem.h"
#include "model/items/DisplayListModelProxyInterface.h"

#include <memory>

namespace tdl::displaylists {

// The root node one outline shows for one list. Made on the model queue by
// its proxy with the proxy's snapshot; everything else runs on the main
// thread, where each delivery of the proxy's id brings a newer snapshot,
// whose structure of display items the proxy built with it (or, for a list
// built on the main thread only, the node builds when it is next read).
// Selecting a row pushes the selection to the proxy.
class DisplayListItem final : public model::DisplayListStructure,
                              public ListStructureDisplayItem,
                              public SelectionContainer,
                              public model::DisplayContentObserver {
public:
    // Observes the proxy's id from now on.
    static std::shared_ptr<DisplayListItem> create(Tracker tracker, std::shared_ptr<const DisplayListSnapshot> content);
    ~DisplayListItem() override;

    const Tracker& tracker() const { return m_tracker; }
    // The structure shown now.
    const std::shared_ptr<ListStructureDisplayItem>& content();

    // ---- ListStructureDisplayItem: the current structure's answers.
    std::size_t numberOfChildren(const BaseListDisplayItem* item) override;
    std::shared_ptr<BaseListDisplayItem> child(std::ptrdiff_t index, const BaseListDisplayItem* item) override;
    void appendChildren(const BaseListDisplayItem* item, std::vector<ChildEntry>& children) override;
    std::shared_ptr<const OutlineRows> outlineRows() override;
    // That of the structure the node was first shown with.
    bool isListSupportAutoSelectAction() const override;
    foundation::WeakObjects<ListStructureDisplayItemListener>& listeners() override { return m_listeners; }

    // ---- SelectionContainer
    std::shared_ptr<BaseListDisplayItem> selectedItem() override;
    // A different item pushes the selection to the proxy.
    void setSelectedItem(std::shared_ptr<BaseListDisplayItem> item) override;
    std::shared_ptr<BaseListDisplayItem> selectedItemNeighbor() override { return m_selectedItemNeighbor; }
    void setSelectedItemNeighbor(std::shared_ptr<BaseListDisplayItem> item) override
    {
        m_selectedItemNeighbor = std::move(item);
    }

    // ---- DisplayContentObserver: a newer snapshot replaces the structure;
    // every delivery tells the listeners.
    void contentDidChange(Id id, const std::any& content) override;

private:
    DisplayListItem(Tracker tracker, std::shared_ptr<const DisplayListSnapshot> content);
    void materialize() const;

    Tracker m_tracker;
    mutable std::shared_ptr<const DisplayListSnapshot> m_pending;
    // Of the newest snapshot taken in: one delivered late, after a newer one, is not shown.
    std::uint64_t m_generation = 0;
    mutable std::shared_ptr<ListStructureDisplayItem> m_content;
    mutable std::shared_ptr<const OutlineRows> m_contentRows;
    mutable bool m_autoSelectAction = true;
    mutable bool m_autoSelectKnown = false;
    mutable std::shared_ptr<BaseListDisplayItem> m_selectedItem;
    // The last structure that listed every item, kept while a search or the
    // selection option hides some, so the rows the filter gives back are the
    // same objects again rather than made anew. Released with the node or
    // replaced at the next such structure.
    mutable std::shared_ptr<ListStructureDisplayItem> m_wholeList;
    std::shared_ptr<BaseListDisplayItem> m_selectedItemNeighbor;
    foundation::WeakObjects<ListStructureDisplayItemListener> m_listeners;
};

}  // namespace tdl::displaylists
