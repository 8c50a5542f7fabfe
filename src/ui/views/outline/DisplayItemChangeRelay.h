#pragma once

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "displaylists/removal/RemoveItem.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/threads/MainThread.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tdl::ui {

// Listens to the rows of an outline model and reports which item changed, so
// the model repaints that row alone. Items hold it weakly, each at most once:
// the model keeps one relay for its life and attaches it to each row it
// shows; an item that left the rows still reaches it but finds no row. Main
// thread.
//
// Notices from inside one delivery of the change center are gathered and
// reported when it ends: each item, or, past kManyRows of them (a select-all
// over a long list), one "every row changed" when the model takes it, so
// the rows that are not on screen cost nothing more.
class DisplayItemChangeRelay final : public std::enable_shared_from_this<DisplayItemChangeRelay>,
                                     public displaylists::FileItemDisplayItemListener,
                                     public displaylists::SameNamesFileItemDisplayItemListener,
                                     public displaylists::DuplicatesGroupDisplayItemListener,
                                     public displaylists::SameNamesDuplicatesGroupDisplayItemListener,
                                     public displaylists::SameNamesDuplicatesSectionDisplayItemListener,
                                     public displaylists::RemoveItemListener,
                                     public GroupListDisplayItemListener {
public:
    static constexpr std::size_t kManyRows = 64;

    explicit DisplayItemChangeRelay(std::function<void(const displaylists::BaseListDisplayItem*)> changed,
                                    std::function<void()> everyRowChanged = {})
        : m_changed(std::move(changed)), m_everyRowChanged(std::move(everyRowChanged))
    {}

    // Joins the listeners of `item` when it is a kind of row that reports
    // changes and `relay` is not among them yet.
    static void attach(const std::shared_ptr<DisplayItemChangeRelay>& relay, displaylists::BaseListDisplayItem& item);

    void fileItemDisplayItemChanged(displaylists::FileItemDisplayImpl& item) override { tell(&item); }
    void sameNamesFileItemChanged(displaylists::SameNamesFileItemDisplayImpl& item) override { tell(&item); }
    void duplicatesGroupDisplayItemChanged(displaylists::GroupDisplayItem& item) override { tell(&item); }
    void sameNamesGroupItemChanged(displaylists::SameNamesGroupDisplayItem& item) override { tell(&item); }
    void sectionSelectionStateChanged(displaylists::SameNamesFilesGroupDisplayItem& item) override { tell(&item); }
    void removeItemChanged(displaylists::RemoveItem& item) override { tell(&item); }
    void groupListDisplayItemChanged(GroupListDisplayItem& item) override { tell(&item); }

private:
    void tell(const displaylists::BaseListDisplayItem* item);
    void reportGathered();

    std::function<void(const displaylists::BaseListDisplayItem*)> m_changed;
    std::function<void()> m_everyRowChanged;
    // Items told during the running delivery, in order; only pointers: an
    // item gone by the end finds no row.
    model::DeliveryGathering<const displaylists::BaseListDisplayItem*> m_gathered;
};

}  // namespace tdl::ui
