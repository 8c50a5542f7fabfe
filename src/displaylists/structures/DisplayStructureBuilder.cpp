/*
 * Builds the display structure of a list from a snapshot of its rows. build() asks the store for
 * each row's item, keeps the row's content beside it, and picks the structure by the snapshot's
 * shape. Shapes with sections go through sectioned(), which reads sizes, dates and file types from
 * the contents through RowValues and has a divider name the section of each row. The finished
 * structure is then walked into the outline's rows.
 */
#include "displaylists/structures/DisplayStructureBuilder.h"
#include "displaylists/structures/OutlineRows.h"

#include "categories/groups/GroupItemDisplayContent.h"
#include "categories/samenames/SameNamesDisplayContents.h"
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

// What a divider reads of a row, taken from the row's content in the
// snapshot rather than from its display item, which may be a living row the
// main thread refreshes meanwhile. Reads as the row classes answer.
class RowValues final : public DividableItem {
public:
    // The pointer form of any_cast answers null on another type instead of throwing, so the
    // content types are tried in turn. Content of none of them leaves size 0, the default date and
    // FileType::none.
    RowValues(const Tracker& tracker, const std::any& content) : m_tracker(&tracker)
    {
        if (const auto* file = std::any_cast<model::FileItemDisplayContent>(&content)) {
            m_size = file->size;
            // A file without a modification date takes the clock's epoch.
            m_date = file->contentModificationDate.value_or(Date{});
            m_fileType = file->fileType;
        } else if (const auto* group = std::any_cast<categories::GroupItemDisplayContent>(&content)) {
            m_size = group->totalSize;
            m_date = group->date;
            m_fileType = group->fileType;
        } else if (const auto* sameNames = std::any_cast<categories::SameNamesGroupItemDisplayContent>(&content)) {
            m_size = sameNames->totalSize;
            m_date = sameNames->lastModificationDate;
            m_fileType = sameNames->fileType;
        }
    }
    const Tracker& tracker() const override { return *m_tracker; }
    std::int64_t dividableSize() const override { return m_size; }
    Date dividableDate() const override { return m_date; }
    model::FileType dividableFileType() const override { return m_fileType; }

private:
    const Tracker* m_tracker;
    std::int64_t m_size = 0;
    Date m_date{};
    model::FileType m_fileType = model::FileType::none;
};

// A sorted list runs the way its sections do: ascending when its first row is
// not larger (or later) than its last.
bool isAscending(const DividableItem& first, const DividableItem& last, model::SectionsDividerKind kind)
{
    // Equal ends count as ascending, so a list of one row does too. Kinds other than size are
    // compared by date.
    if (kind == model::SectionsDividerKind::size)
        return first.dividableSize() <= last.dividableSize();
    return first.dividableDate() <= last.dividableDate();
}

// Builds the list of T rows, divided into sections when the snapshot names a divider and flat
// otherwise. `rows` and `contents` must run in parallel, since contents[i] supplies the values of
// rows[i].
template <typename T, typename Section>
std::shared_ptr<ListStructureDisplayItem> sectioned(const Rows& rows, const std::vector<const std::any*>& contents,
                                                    const DisplayListSnapshot& snapshot)
{
    std::vector<std::shared_ptr<T>> items;
    items.reserve(rows.size());
    std::vector<RowValues> values;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row of another class is dropped together with its values, so `items` and `values` keep
        // the same length and order.
        if (auto typed = std::dynamic_pointer_cast<T>(rows[i])) {
            items.push_back(std::move(typed));
            if (snapshot.divider != model::SectionsDividerKind::none)
                values.emplace_back(snapshot.proxyTracker, *contents[i]);
        }
    }
    // Returning here on an empty list also guards values.front() and values.back() below, which
    // need at least one row.
    if (snapshot.divider == model::SectionsDividerKind::none || items.empty()) {
        return std::make_shared<LinearDisplayStructureList>(Rows(items.begin(), items.end()));
    }
    const auto& calendar = *snapshot.environment->calendar;
    // The direction is read from the rows themselves: sizes 900 then 20 make a descending divider,
    // 20 then 900 an ascending one. This relies on the rows arriving already sorted.
    auto divider = SectionsDividerFactory::divider(
        snapshot.divider, isAscending(values.front(), values.back(), snapshot.divider), calendar.now(), calendar);
    std::vector<std::string> titles;
    titles.reserve(values.size());
    for (const auto& row : values)
        titles.push_back(divider->sectionName(row));
    // The divider is destroyed when this function returns, so the structure can use it only while
    // being constructed. titles[i] is the section name of items[i].
    return std::make_shared<LinearListDividedAmongSectionsListStructureDisplayItem<T, Section>>(items, titles,
                                                                                                *divider);
}

}  // namespace

// Runs in three steps: fetch the items, make the structure, walk it. The order matters, because
// the walk reads the structure's children.
DisplayStructureBuilder::Built DisplayStructureBuilder::build(const DisplayListSnapshot& snapshot)
{
    Built built;
    Rows rows;
    rows.reserve(snapshot.rows.size());
    std::vector<const std::any*> contents;
    contents.reserve(snapshot.rows.size());
    std::vector<SameNamesDisplayListModelProxyListStructureDisplayItem::Entry> sameNames;
    for (const auto& row : snapshot.rows) {
        auto item = snapshot.store->displayItem(row, snapshot);
        // A row without an item is left out of both vectors, which keeps them parallel.
        if (!item)
            continue;
        if (snapshot.selectedRow == row.id)
            built.selectedItem = item;
        // The cast gives null for an item of another class, and the same-names structure skips
        // such entries.
        if (snapshot.shape == ListShape::sameNamesFiles)
            sameNames.push_back({std::dynamic_pointer_cast<SameNamesFileItemDisplayImpl>(item), row.duplicateGroup});
        rows.push_back(std::move(item));
        // Points into the snapshot instead of copying the content, so the snapshot must stay alive
        // and unchanged until the build ends.
        contents.push_back(&row.content);
    }
    // Each shape has to set built.structure, as the walk below dereferences it; a new shape needs
    // its own case.
    switch (snapshot.shape) {
    case ListShape::flat: built.structure = std::make_shared<LinearDisplayStructureList>(std::move(rows)); break;
    case ListShape::sectionedFiles:
        built.structure = sectioned<FileItemDisplayImpl, DividerSection<FileItemDisplayImpl>>(rows, contents, snapshot);
        break;
    case ListShape::duplicatesGroups:
        built.structure = sectioned<GroupDisplayItem, DuplicatesSectionDisplayItemImpl>(rows, contents, snapshot);
        break;
    case ListShape::sameNamesGroups:
        built.structure =
            sectioned<SameNamesGroupDisplayItem, SameNamesGroupDisplayItemSectionImpl>(rows, contents, snapshot);
        break;
    case ListShape::sameNamesFiles:
        built.structure = std::make_shared<SameNamesDisplayListModelProxyListStructureDisplayItem>(
            sameNames, snapshot.duplicatesScanningEnabled);
        break;
    }
    built.rows = OutlineRows::walk(*built.structure);
    return built;
}

}  // namespace tdl::displaylists
