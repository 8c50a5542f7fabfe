#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <vector>

namespace tdl::ui {

class DisplayItemChangeRelay;

// The one model behind every outline view: a depth-first walk of a display
// structure, a parent before its children, gives the rows. Each row keeps its
// item, parent row, level, index among its siblings and children; a hash
// finds an item's row. Since every list is always fully expanded, the walk's
// order is the order of the rows on screen, so "row" means the same here and
// in the view. A structure change resets the model; an item's own notice
// repaints its row only (dataChanged of that one index). data(), index() and
// parent() are O(1). A walk allocates only its tables, not per row, and the
// model keeps one change relay for its life, which joins each item once.
// Main thread.
class OutlineFlatModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Row {
        std::shared_ptr<displaylists::BaseListDisplayItem> item;
        int parent = -1;  // row of the parent, -1 at the root
        int level = 0;
        int indexInParent = 0;
        int firstChild = 0;  // offset into the child table
        int childCount = 0;
    };

    explicit OutlineFlatModel(QObject* parent = nullptr);
    ~OutlineFlatModel() override;

    // Walks `structure` (none gives no rows) and resets. The model does not
    // keep the structure alive; the caller does while it is shown.
    void setStructure(displaylists::ListStructureDisplayItem* structure);
    // Walks the current structure again and resets.
    void reload();

    // Answers flags(): rows whose item is refused are enabled but not selectable.
    void setSelectable(std::function<bool(const std::shared_ptr<displaylists::BaseListDisplayItem>&)> selectable)
    {
        m_selectable = std::move(selectable);
    }
    // Answers the display role (plain text for accessibility).
    void setTextProvider(std::function<QString(const std::shared_ptr<displaylists::BaseListDisplayItem>&)> text)
    {
        m_text = std::move(text);
    }

    int numberOfRows() const { return static_cast<int>(m_rows.size()); }
    const Row* rowAt(int row) const;
    std::shared_ptr<displaylists::BaseListDisplayItem> itemAtRow(int row) const;
    // -1 when the item has no row.
    int rowForItem(const displaylists::BaseListDisplayItem* item) const;
    // Children of the item's row, or of the root for none.
    int numberOfChildren(const displaylists::BaseListDisplayItem* parent) const;
    int numberOfRootRows() const { return static_cast<int>(m_rootChildren.size()); }
    QModelIndex indexOfRow(int row) const;
    static int rowOfIndex(const QModelIndex& index)
    {
        return index.isValid() ? static_cast<int>(index.internalId()) : -1;
    }

    // An item of the shown structure changed its content: repaint its row.
    void itemChanged(const displaylists::BaseListDisplayItem* item);
    // Many items changed their content, not their rows: one dataChanged over
    // every root row (its descendants included), which the view turns into a
    // repaint of the rows on screen.
    void everyRowChanged();

    // ---- QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Finds an item's row: open addressing over a power-of-two table, so a
    // walk fills and the next one drops it without an allocation per row.
    class RowIndex {
    public:
        void clear(std::size_t expected);
        // False when `item` already has a row (it keeps the first).
        bool insert(const displaylists::BaseListDisplayItem* item, int row);
        int find(const displaylists::BaseListDisplayItem* item) const;

    private:
        std::size_t slotOf(const displaylists::BaseListDisplayItem* item) const;
        void grow();

        struct Slot {
            const displaylists::BaseListDisplayItem* item = nullptr;
            int row = -1;
        };
        std::vector<Slot> m_slots;
        std::size_t m_used = 0;
    };

    void walk();
    void walkChildren(const displaylists::BaseListDisplayItem* parent, int parentRow, int level,
                      const RowIndex& previousIndex);

    displaylists::ListStructureDisplayItem* m_structure = nullptr;
    std::vector<Row> m_rows;
    std::vector<int> m_rootChildren;
    std::vector<int> m_childTable;
    RowIndex m_rowOfItem;
    std::shared_ptr<DisplayItemChangeRelay> m_relay;
    std::function<bool(const std::shared_ptr<displaylists::BaseListDisplayItem>&)> m_selectable;
    std::function<QString(const std::shared_ptr<displaylists::BaseListDisplayItem>&)> m_text;
};

}  // namespace tdl::ui
