#pragma once

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "displaylists/removal/RemoveItem.h"
#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/threads/MainThread.h"

#include <functional>
#include <memory>

namespace tdl::ui {

// Listens to the rows of an outline model and reports which item changed, so
// the model repaints that row alone. Items hold it weakly, each at most once:
// the model keeps one relay for its life and attaches it at every walk; an
// item that left the rows still reaches it but finds no row. Main thread.
class DisplayItemChangeRelay final : public displaylists::FileItemDisplayItemListener,
                                     public displaylists::SameNamesFileItemDisplayItemListener,
                                     public displaylists::DuplicatesGroupDisplayItemListener,
                                     public displaylists::SameNamesDuplicatesGroupDisplayItemListener,
                                     public displaylists::SameNamesDuplicatesSectionDisplayItemListener,
                                     public displaylists::RemoveItemListener,
                                     public GroupListDisplayItemListener {
public:
    explicit DisplayItemChangeRelay(std::function<void(const displaylists::BaseListDisplayItem*)> changed)
        : m_changed(std::move(changed))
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
    void tell(const displaylists::BaseListDisplayItem* item)
    {
        assertMainThread("DisplayItemChangeRelay");
        m_changed(item);
    }

    std::function<void(const displaylists::BaseListDisplayItem*)> m_changed;
};

}  // namespace tdl::ui
