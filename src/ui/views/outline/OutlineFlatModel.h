#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "displaylists/structures/OutlineRows.h"

#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tdl::ui {

class DisplayItemChangeRelay;

// The one model behind every outline view: the rows of a display structure
// as an outline lists them (displaylists::OutlineRows: depth first, a parent
// before its children), which Qt sees as one flat list (every list is always
// fully expanded, so the walk's order is the order on screen and "row" means
// the same here and in the view; the levels and parents stay ours). A
// structure built off the main thread comes with its rows walked there too;
// any other is walked here. A structure change resets the model. data(),
// index() and rowForItem() are O(1).
//
// An item's notices reach the model only once its row was watched (drawn,
// or read for its text): a row never shown has nothing to repaint, so a
// reset touches no item and a list of 100,000 rows joins only the few on
// screen. Notice of a watched item repaints its row only (dataChanged of that
// one index). The model keeps one change relay for its life, which joins each
// item once. Main thread.
class OutlineFlatModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using Row = displaylists::OutlineRows::Row;
    using ItemClass = displaylists::OutlineRows::ItemClass;
    static constexpr std::uint8_t kManyClasses = displaylists::OutlineRows::kManyClasses;

    explicit OutlineFlatModel(QObject* parent = nullptr);
    ~OutlineFlatModel() override;

    // Takes the rows of `structure` (none gives no rows) and resets. The
    // model does not keep the structure alive; the caller does while it is shown.
    void setStructure(displaylists::ListStructureDisplayItem* structure);
    // Takes the current structure's rows again and resets.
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

    int numberOfRows() const { return m_rows ? m_rows->size() : 0; }
    // The classes of the rows' items in the order met, each with its first
    // row (a row of a class past the last has kManyClasses).
    const std::vector<ItemClass>& itemClasses() const;
    const Row* rowAt(int row) const;
    std::shared_ptr<displaylists::BaseListDisplayItem> itemAtRow(int row) const;
    // -1 when the item has no row.
    int rowForItem(const displaylists::BaseListDisplayItem* item) const;
    // Children of the item's row, or of the root for none.
    int numberOfChildren(const displaylists::BaseListDisplayItem* parent) const;
    int numberOfRootRows() const { return m_rows ? m_rows->numberOfRoots() : 0; }
    // The row of the root's child at `position`, -1 outside them.
    int rowOfRoot(int position) const;
    QModelIndex indexOfRow(int row) const;
    static int rowOfIndex(const QModelIndex& index) { return index.isValid() ? index.row() : -1; }

    // From now on the row's item tells the model when its content changes.
    void watchRow(int row) const;
    // An item of the shown structure changed its content: repaint its row.
    void itemChanged(const displaylists::BaseListDisplayItem* item);
    // Many items changed their content, not their rows: one dataChanged over
    // every row, which the view turns into a repaint of the rows on screen.
    void everyRowChanged();

    // ---- QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    displaylists::ListStructureDisplayItem* m_structure = nullptr;
    std::shared_ptr<const displaylists::OutlineRows> m_rows;
    // Rows whose item the relay joined since the last reset.
    mutable std::vector<bool> m_watched;
    std::shared_ptr<DisplayItemChangeRelay> m_relay;
    std::function<bool(const std::shared_ptr<displaylists::BaseListDisplayItem>&)> m_selectable;
    std::function<QString(const std::shared_ptr<displaylists::BaseListDisplayItem>&)> m_text;
};

}  // namespace tdl::ui
