#include "displaylists/structures/OutlineRows.h"

#include "displaylists/items/UnknownBaseListDisplayItem.h"

#include <algorithm>

namespace tdl::displaylists {

namespace {

// A structure nested deeper than this is cut off: no list of the application
// comes near it, and a structure that answers an item as its own descendant
// must not walk forever.
constexpr int kMaxLevel = 64;

}  // namespace

std::shared_ptr<const OutlineRows> OutlineRows::walk(ListStructureDisplayItem& structure)
{
    auto table = std::make_shared<Table>();
    std::vector<ChildEntry> roots;
    structure.appendChildren(nullptr, roots);
    // The roots and their children: every row of the usual lists of one or
    // two levels, so the tables are sized once.
    std::size_t expected = roots.size();
    for (const auto& root : roots)
        expected += root.childCount;
    table->rowOfItem.reset(expected);
    table->rows.reserve(expected);
    walkChildren(structure, *table, std::move(roots), -1, 0);

    auto rows = std::make_shared<OutlineRows>(Token{}, nullptr, std::vector<ItemClass>{});
    // The classes in a pass of their own: reading each item while walking
    // stalls the walk on every row's memory, a pass of reads alone does not.
    for (std::size_t at = 0; at < table->rows.size(); ++at)
        table->rows[at].itemClass = rows->classOf(*table->rows[at].item, static_cast<int>(at));
    rows->m_table = std::move(table);
    return rows;
}

void OutlineRows::walkChildren(ListStructureDisplayItem& structure, Table& table, std::vector<ChildEntry> children,
                               int parentRow, int level)
{
    if (parentRow < 0)
        table.roots.reserve(children.size());
    else
        table.rows[static_cast<std::size_t>(parentRow)].childCount = static_cast<int>(children.size());
    constexpr std::size_t kAhead = 8;
    for (std::size_t at = 0; at < children.size(); ++at) {
        auto& child = children[at];
        if (at + kAhead < children.size())
            table.rowOfItem.prefetch(children[at + kAhead].item.get());
        if (!child.item) {
            child.item = std::make_shared<UnknownBaseListDisplayItem>();
            child.childCount = 0;
        }
        const int row = static_cast<int>(table.rows.size());
        if (parentRow < 0)
            table.roots.push_back(row);
        // An item met a second time (a structure that repeats it) gets its
        // row but is not walked into again.
        const bool seen = !table.rowOfItem.insert(child.item.get(), row);
        const bool walkInto = !seen && child.childCount > 0 && level + 1 < kMaxLevel;
        table.rows.push_back({std::move(child.item), parentRow, level, 0, 0});
        if (walkInto) {
            // One read per parent: the structure answers all its children with their counts.
            std::vector<ChildEntry> below;
            structure.appendChildren(table.rows.back().item.get(), below);
            walkChildren(structure, table, std::move(below), row, level + 1);
        }
    }
}

std::shared_ptr<const OutlineRows> OutlineRows::replacing(
    std::shared_ptr<const OutlineRows> rows,
    std::vector<std::pair<int, std::shared_ptr<BaseListDisplayItem>>> replacements)
{
    auto made = std::make_shared<OutlineRows>(Token{}, rows->m_table, rows->m_classes);
    made->m_replaced = rows->m_replaced;
    for (auto& [at, item] : replacements) {
        const Row* original = rows->row(at);
        if (!original || !item)
            continue;
        Row row = *original;
        row.item = std::move(item);
        row.itemClass = made->classOf(*row.item, at);
        auto place = std::lower_bound(made->m_replaced.begin(), made->m_replaced.end(), at,
                                      [](const auto& entry, int wanted) { return entry.first < wanted; });
        if (place != made->m_replaced.end() && place->first == at)
            place->second = std::move(row);
        else
            made->m_replaced.insert(place, {at, std::move(row)});
    }
    made->m_rowOfReplacement.reset(made->m_replaced.size());
    for (const auto& [at, row] : made->m_replaced)
        made->m_rowOfReplacement.insert(row.item.get(), at);
    return made;
}

std::uint8_t OutlineRows::classOf(const BaseListDisplayItem& item, int row)
{
    // Rows of one class come in runs: the class of the last row asked is tried first.
    const std::type_info& type = typeid(item);
    const auto same = [&](const ItemClass& known) { return *known.type == type; };
    auto known = std::find_if(m_classes.rbegin(), m_classes.rend(), same);
    if (known != m_classes.rend())
        return static_cast<std::uint8_t>(m_classes.rend() - known - 1);
    if (m_classes.size() >= kManyClasses)
        return kManyClasses;
    m_classes.push_back({&type, row});
    return static_cast<std::uint8_t>(m_classes.size() - 1);
}

const OutlineRows::Row* OutlineRows::replaced(int row) const
{
    auto place = std::lower_bound(m_replaced.begin(), m_replaced.end(), row,
                                  [](const auto& entry, int wanted) { return entry.first < wanted; });
    return place != m_replaced.end() && place->first == row ? &place->second : nullptr;
}

const OutlineRows::Row* OutlineRows::row(int row) const
{
    if (row < 0 || row >= size())
        return nullptr;
    if (!m_replaced.empty())
        if (const Row* shown = replaced(row))
            return shown;
    return &m_table->rows[static_cast<std::size_t>(row)];
}

int OutlineRows::rowOf(const BaseListDisplayItem* item) const
{
    if (!m_replaced.empty()) {
        if (const int at = m_rowOfReplacement.find(item); at >= 0)
            return at;
    }
    const int at = m_table->rowOfItem.find(item);
    // A row showing another item no longer shows this one.
    return at >= 0 && !m_replaced.empty() && replaced(at) ? -1 : at;
}

int OutlineRows::rootRow(int position) const
{
    if (position < 0 || position >= numberOfRoots())
        return -1;
    return m_table->roots[static_cast<std::size_t>(position)];
}

}  // namespace tdl::displaylists
