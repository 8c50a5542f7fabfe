#pragma once

#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/lists/DisplayListOutlineViewConfig.h"

#include <memory>

namespace tdl::ui {

// A list of files that Return ticks and Space previews. With
// `canDisableLastItem` on, the last unselected copy of a group cannot be
// ticked: not from the keyboard, not by a click on its box (the file cells ask
// isProtectedLastCopy() on every path that ticks). A tick is a request to the
// model sent through the action provider (the page), held weakly. Main thread.
class LastCopyGuardedListConfig : public DisplayListOutlineViewConfig {
public:
    bool canDisableLastItem() const { return m_canDisableLastItem; }
    void setCanDisableLastItem(bool can) { m_canDisableLastItem = can; }
    using ActionProvider = std::weak_ptr<GroupListDisplayItemCellPainterActionProvider>;
    const ActionProvider& actionProvider() const { return m_actionProvider; }
    void setActionProvider(ActionProvider provider) { m_actionProvider = std::move(provider); }

    // Toggles the file's tick unless it is the protected last copy.
    void enterKeyPressed(const Item& item) override;
    // The file in the preview window, which is shown or hidden.
    void showPreview(const Item& item) override;

    // A file row that must stay unticked: the rule is on, the file is the
    // last unselected one of its group and it is not ticked.
    static bool isProtectedLastCopy(bool canDisableLastItem, const displaylists::BaseListDisplayItem& item);
    // Ticks or unticks a file row (files of both kinds) through `provider`
    // unless protected; answers whether a request went to the model.
    static bool toggleFile(const ActionProvider& provider, bool canDisableLastItem,
                           const displaylists::BaseListDisplayItem& item);
    static bool setFileSelected(const ActionProvider& provider, bool canDisableLastItem,
                                const displaylists::BaseListDisplayItem& item, bool selected);

private:
    bool m_canDisableLastItem = false;
    ActionProvider m_actionProvider;
};

}  // namespace tdl::ui
