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
#include <functional>
#include <memory>
#include <string>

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
    case AppCommonSortOption::dateDescenting:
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
class DisplayListModelProxyInterface : public SelectionBagListener {
public:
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
