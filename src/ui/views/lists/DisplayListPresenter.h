/*
 * Lets a page work with a list pane without seeing the controller behind it: the page sets a
 * listener, hands in a structure, and then reads or changes the selection.
 */
#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "ui/views/lists/ListAtomPresenter.h"

#include <functional>
#include <memory>

namespace tdl::ui {

class DisplayListPresenterListener;

// One list pane as its page uses it. Main thread.
class DisplayListPresenter : public ListAtomPresenter {
public:
    using Item = std::shared_ptr<displaylists::BaseListDisplayItem>;

    virtual DisplayListPresenterListener* listener() const = 0;
    virtual void setListener(DisplayListPresenterListener* listener) = 0;
    virtual Item selectedItem() const = 0;
    virtual Item parentOfSelectedItem() const = 0;
    virtual void displayStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure) = 0;
    // DisplayListPresenterImpl selects the first item that `where` accepts and keeps the selection
    // when none matches.
    virtual void selectItem(const std::function<bool(const displaylists::BaseListDisplayItem&)>& where) = 0;
    virtual void showPreviewOfSelectedItem() = 0;
    virtual void reloadData() = 0;
};

}  // namespace tdl::ui
