#include "displaylists/structures/DisplayStructureBuilder.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/proxies/DisplayItemsStore.h"
#include "displaylists/sections/DuplicatesSectionDisplayItemImpl.h"
#include "displaylists/sections/LinearListDividedAmongSectionsListStructureDisplayItem.h"
#include "displaylists/sections/SameNamesGroupDisplayItemSectionImpl.h"
#include "displaylists/sections/SectionsDividerFactory.h"
#include "displaylists/structures/LinearDisplayStructureList.h"
#include "displaylists/structures/SameNamesDisplayListModelProxyListStructureDisplayItem.h"

namespace tdl::displaylists {

namespace {

using Rows = std::vector<std::shared_ptr<BaseListDisplayItem>>;

// A sorted list runs the way its sections do: ascending when its first row is
// not larger (or later) than its last.
bool isAscending(const DividableItem& first, const DividableItem& last, model::SectionsDividerKind kind)
{
    if (kind == model::SectionsDividerKind::size)
        return first.dividableSize() <= last.dividableSize();
    return first.dividableDate() <= last.dividableDate();
}

template <typename T, typename Section>
std::shared_ptr<ListStructureDisplayItem> sectioned(const Rows& rows, const DisplayListSnapshot& snapshot)
{
    std::vector<std::shared_ptr<T>> items;
    items.reserve(rows.size());
    for (const auto& row : rows)
        if (auto typed = std::dynamic_pointer_cast<T>(row))
            items.push_back(std::move(typed));
    if (snapshot.divider == model::SectionsDividerKind::none || items.empty()) {
        return std::make_shared<LinearDisplayStructureList>(Rows(items.begin(), items.end()));
    }
    const auto& calendar = *snapshot.environment->calendar;
    auto divider = SectionsDividerFactory::divider(
        snapshot.divider, isAscending(*items.front(), *items.back(), snapshot.divider), calendar.now(), calendar);
    return std::make_shared<LinearListDividedAmongSectionsListStructureDisplayItem<T, Section>>(items, *divider);
}

}  // namespace

DisplayStructureBuilder::Built DisplayStructureBuilder::build(const DisplayListSnapshot& snapshot)
{
    Built built;
    Rows rows;
    rows.reserve(snapshot.rows.size());
    std::vector<SameNamesDisplayListModelProxyListStructureDisplayItem::Entry> sameNames;
    for (const auto& row : snapshot.rows) {
        auto item = snapshot.store->displayItem(row, snapshot);
        if (!item)
            continue;
        if (snapshot.selectedRow == row.id)
            built.selectedItem = item;
        if (snapshot.shape == ListShape::sameNamesFiles)
            sameNames.push_back({std::dynamic_pointer_cast<SameNamesFileItemDisplayImpl>(item), row.duplicateGroup});
        rows.push_back(std::move(item));
    }
    switch (snapshot.shape) {
    case ListShape::flat: built.structure = std::make_shared<LinearDisplayStructureList>(std::move(rows)); break;
    case ListShape::sectionedFiles:
        built.structure = sectioned<FileItemDisplayImpl, DividerSection<FileItemDisplayImpl>>(rows, snapshot);
        break;
    case ListShape::duplicatesGroups:
        built.structure = sectioned<GroupDisplayItem, DuplicatesSectionDisplayItemImpl>(rows, snapshot);
        break;
    case ListShape::sameNamesGroups:
        built.structure = sectioned<SameNamesGroupDisplayItem, SameNamesGroupDisplayItemSectionImpl>(rows, snapshot);
        break;
    case ListShape::sameNamesFiles:
        built.structure = std::make_shared<SameNamesDisplayListModelProxyListStructureDisplayItem>(
            sameNames, snapshot.duplicatesScanningEnabled);
        break;
    }
    return built;
}

}  // namespace tdl::displaylists
