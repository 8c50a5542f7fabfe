#pragma once

// What the model needs of a display-list proxy: the list adapter of a group or
// of a flat category's main group, which filters, sorts and sections its
// items. The display-list layer implements it; the items factory makes the
// proxies through ContentObjectsConstructor.

#include "model/app/AppCommonSortOption.h"
#include "model/app/SelectionFilterOption.h"
#include "model/items/ConvertibleToBaseListDisplayItem.h"
#include "model/items/DisplayListModelProxyListener.h"
#include "model/selection/SelectionBagListener.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tdl::model {

// The display structure of a list (flat, folder tree, outline, sections); an
// opaque handle at this layer, built and read by the display lists.
class DisplayListStructure {
public:
    virtual ~DisplayListStructure() = default;
};

// Which sections a list is divided into.
enum class SectionsDividerKind : int {
    none = 0,
    size = 1,
    date = 2,
    kind = 3,
};

// The sections of a sort order: by size for the size orders, by date for the
// date orders, by kind for `kind`, none for the name orders.
constexpr SectionsDividerKind sectionsDividerKindFor(AppCommonSortOption option)
{
    switch (option) {
    case AppCommonSortOption::sizeDescending:
    case AppCommonSortOption::sizeAscending: return SectionsDividerKind::size;
    case AppCommonSortOption::dateDescending:
    case AppCommonSortOption::dateAscending: return SectionsDividerKind::date;
    case AppCommonSortOption::kind: return SectionsDividerKind::kind;
    case AppCommonSortOption::nameAscending:
    case AppCommonSortOption::nameDescending: break;
    }
    return SectionsDividerKind::none;
}

// Orders two list items: `less` puts the first one first.
using ListItemComparator =
    std::function<std::weak_ordering(const ConvertibleToBaseListDisplayItem&, const ConvertibleToBaseListDisplayItem&)>;

// A bag listener too: the proxy follows the selection of its group's bag.
//
// It holds its items strongly, by identity; the visible list is the items that
// pass the filter text and the selection option, in the comparator's order.
class DisplayListModelProxyInterface : public SelectionBagListener {
public:
    using ItemPtr = std::shared_ptr<ConvertibleToBaseListDisplayItem>;

    // Registers items and puts those that pass the filter at their sorted place.
    virtual void addItem(ItemPtr item) = 0;
    virtual void addItems(const std::vector<ItemPtr>& items) = 0;
    // Drops items by identity, visible or not.
    virtual void removeItem(const ConvertibleToBaseListDisplayItem& item) = 0;
    virtual void removeItems(const std::vector<ItemPtr>& items) = 0;
    virtual void removeAllItems() = 0;
    // The visible items in list order.
    virtual void forEachVisibleItem(const std::function<void(const ItemPtr&)>& visit) = 0;
    // The number of visible items, the visible list rebuilt first when stale.
    virtual std::size_t visibleCount() = 0;
    // The visible list is stale (an item's selection changed under the
    // `selected` option); announces the proxy's content changed.
    virtual void setNeedsRebuild() = 0;
    // Announces that the proxy's rows should be read again.
    virtual void notifyContentChanged() = 0;
    virtual SelectionFilterOption selectionOption() const = 0;
    // The proxy shows every item whatever its selection option says.
    virtual bool ignoreSelectionOption() const = 0;

    // Held weakly.
    virtual void setListener(std::weak_ptr<DisplayListModelProxyListener> listener) = 0;
    virtual void setComparator(ListItemComparator comparator) = 0;
    // Already lower-cased.
    virtual void setFilteringString(const std::string& filter) = 0;
    virtual void setSelectionOption(SelectionFilterOption option) = 0;
    virtual void setDivider(SectionsDividerKind divider) = 0;
    // Whether the proxy shows the item now (it passes the filter text and the selection option).
    virtual bool isItemVisible(const ConvertibleToBaseListDisplayItem& item) const = 0;
    virtual std::shared_ptr<DisplayListStructure> displayStructure() = 0;
};

}  // namespace tdl::model
