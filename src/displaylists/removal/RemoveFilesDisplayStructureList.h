#pragma once

#include "displaylists/removal/RemoveItem.h"
#include "displaylists/structures/ListStructureDisplayItem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tdl::displaylists {

// The rows of a remove list as the remove sheet shows them, arranged once
// when made (a snapshot of the rows' states then; later state changes show
// in the rows, not in the arrangement).
//
// With `splitByResult`, once some rows were removed and others were not, the
// top level is two headers: "Not Removed" over the rows that failed or that
// the run did not touch (unchecked rows stay in sight, to be checked for
// another run), then "Removed" over the removed ones, each part arranged.
// Otherwise (before a run, or when nothing or everything was removed) all
// rows, arranged, without headers.
//
// This class arranges them as a plain list, in the given order; the folder
// and outline structures derive from it. Main thread.
class RemoveFilesDisplayStructureList : public ListStructureDisplayItem {
public:
    using Rows = std::vector<std::shared_ptr<RemoveItem>>;
    using Items = std::vector<std::shared_ptr<BaseListDisplayItem>>;

    RemoveFilesDisplayStructureList(const Rows& items, bool splitByResult);

    // The top level.
    const Items& displayItems() const { return m_displayItems; }

    // The root's children are displayItems(); a folder's or a header's are
    // its displayItems(); a row has none.
    std::size_t numberOfChildren(const BaseListDisplayItem* item) override;
    std::shared_ptr<BaseListDisplayItem> child(std::ptrdiff_t index, const BaseListDisplayItem* item) override;
    bool isListSupportAutoSelectAction() const override { return false; }
    foundation::WeakObjects<ListStructureDisplayItemListener>& listeners() override { return m_listeners; }

    // The removed rows and the others (failed or untouched), each in the
    // given order.
    static std::pair<Rows, Rows> separateByResult(const Rows& items);
    // The path without its last component, as the folder of a row: "/" for
    // an item in the root folder, empty for a bare name.
    static std::string parentFolderPath(std::string_view path);

protected:
    // For the derived structures, whose constructors call build() once they
    // are whole, so that their own arrange() is the one used.
    struct Deferred {};
    explicit RemoveFilesDisplayStructureList(Deferred) {}
    void build(const Rows& items, bool splitByResult) { m_displayItems = makeDisplayItems(items, splitByResult); }

    // The rows arranged, without result headers.
    virtual Items arrange(const Rows& items);

private:
    Items makeDisplayItems(const Rows& items, bool splitByResult);

    foundation::WeakObjects<ListStructureDisplayItemListener> m_listeners;
    Items m_displayItems;
};

}  // namespace tdl::displaylists
