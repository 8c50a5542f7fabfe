#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/PointerIndex.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tdl::displaylists {

// The rows an outline shows for one structure: a depth-first walk, a parent
// before its children, each row with its item, its parent's row, its level,
// its number of children and its item's class; an index finds an item's row.
// Made whole by walk() and only read afterwards, so it can be made on one
// thread from a structure nothing changes meanwhile (one just built) and read
// on another. A table with a few rows showing other items shares all the rest
// with the table it was made from.
class OutlineRows {
public:
    struct Row {
        std::shared_ptr<BaseListDisplayItem> item;
        int parent = -1;  // row of the parent, -1 at the root
        int level = 0;
        int childCount = 0;
        // The item's class, by its place in itemClasses() (kManyClasses past the last).
        std::uint8_t itemClass = 0;
    };
    struct ItemClass {
        const std::type_info* type;
        int firstRow;
    };
    static constexpr std::uint8_t kManyClasses = 255;

    // Every row of `structure`. A child the structure cannot give becomes a
    // placeholder row; an item met again gets its row but is not walked into
    // again; a structure nested deeper than 64 levels is cut off.
    static std::shared_ptr<const OutlineRows> walk(ListStructureDisplayItem& structure);
    // The rows of `rows`, each row of `replacements` (row, item) showing that
    // item instead, with the place, parent, level and children it had.
    static std::shared_ptr<const OutlineRows> replacing(
        std::shared_ptr<const OutlineRows> rows,
        std::vector<std::pair<int, std::shared_ptr<BaseListDisplayItem>>> replacements);

    int size() const { return static_cast<int>(m_table->rows.size()); }
    // Null outside the rows.
    const Row* row(int row) const;
    // -1 when the item has no row.
    int rowOf(const BaseListDisplayItem* item) const;
    int numberOfRoots() const { return static_cast<int>(m_table->roots.size()); }
    // The row of the root's child at `position`, -1 outside them.
    int rootRow(int position) const;
    // The classes of the rows' items in the order met, each with its first
    // row (at most kManyClasses of them).
    const std::vector<ItemClass>& itemClasses() const { return m_classes; }

private:
    struct Table {
        std::vector<Row> rows;
        std::vector<int> roots;
        foundation::PointerIndex rowOfItem;
    };
    struct Token {};

public:
    OutlineRows(Token, std::shared_ptr<const Table> table, std::vector<ItemClass> classes)
        : m_table(std::move(table)), m_classes(std::move(classes))
    {}

private:
    static void walkChildren(ListStructureDisplayItem& structure, Table& table, std::vector<ChildEntry> children,
                             int parentRow, int level);
    std::uint8_t classOf(const BaseListDisplayItem& item, int row);
    const Row* replaced(int row) const;

    std::shared_ptr<const Table> m_table;
    std::vector<ItemClass> m_classes;
    // Rows showing another item than the table's, by row.
    std::vector<std::pair<int, Row>> m_replaced;
    foundation::PointerIndex m_rowOfReplacement;
};

}  // namespace tdl::displaylists
