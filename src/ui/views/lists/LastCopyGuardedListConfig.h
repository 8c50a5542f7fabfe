#pragma once

#include "ui/views/lists/DisplayListOutlineViewConfig.h"

namespace tdl::ui {

// A list of files that Return ticks and Space previews. With
// `canDisableLastItem` on, the last unselected copy of a group cannot be
// ticked: not from the keyboard, not by a click on its box (the file cells ask
// isProtectedLastCopy() on every path that ticks). Main thread.
class LastCopyGuardedListConfig : public DisplayListOutlineViewConfig {
public:
    bool canDisableLastItem() const { return m_canDisableLastItem; }
    void setCanDisableLastItem(bool can) { m_canDisableLastItem = can; }

    // Toggles the file's tick unless it is the protected last copy.
    void enterKeyPressed(const Item& item) override;
    // The file in the preview window, which is shown or hidden.
    void showPreview(const Item& item) override;

    // A file row that must stay unticked: the rule is on, the file is the
    // last unselected one of its group and it is not ticked.
    static bool isProtectedLastCopy(bool canDisableLastItem, const displaylists::BaseListDisplayItem& item);
    // Ticks or unticks a file row (files of both kinds) unless protected;
    // answers whether a request went to the model.
    static bool toggleFile(bool canDisableLastItem, displaylists::BaseListDisplayItem& item);
    static bool setFileSelected(bool canDisableLastItem, displaylists::BaseListDisplayItem& item, bool selected);

private:
    bool m_canDisableLastItem = false;
};

}  // namespace tdl::ui
