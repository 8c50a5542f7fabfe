#pragma once

#include "ui/views/outline/CommonOutlineViewMenuBuilder.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

namespace tdl::ui {

class CommonOutlineView;
class CellPainter;
class TableRowView;

// What differs from list to list: cells, row painters, row heights, which
// rows can be selected, the context menu, what Return and Space do and the
// text of an empty list. The base answers the defaults: 17-pixel rows, no
// indentation, every row selectable, no menu, Return and Space do nothing.
// Made with its presenter and shared with the outline view (as its menu
// builder). Main thread.
class DisplayListOutlineViewConfig : public CommonOutlineViewMenuBuilder {
public:
    using Item = std::shared_ptr<displaylists::BaseListDisplayItem>;

    virtual std::optional<QColor> backgroundColor() const { return std::nullopt; }
    virtual qreal indentationPerLevel() const { return 0; }
    const std::optional<QString>& emptyListText() const { return m_emptyListText; }
    void setEmptyListText(std::optional<QString> text) { m_emptyListText = std::move(text); }

    virtual void configure(CommonOutlineView&) {}
    virtual qreal heightOfRow(const Item&) { return 17; }
    // True when heightOfRow() answers from the item's class alone; a list
    // whose rows' heights depend on their content or place leaves it false.
    virtual bool heightFollowsItemClass() const { return false; }
    virtual bool isGroupItem(const Item&) { return false; }
    virtual CellPainter* view(const Item&, CommonOutlineView&) { return nullptr; }
    virtual TableRowView* rowView(const Item&, CommonOutlineView&) { return nullptr; }
    virtual bool shouldSelectItem(const Item&, CommonOutlineView&) { return true; }
    virtual std::unique_ptr<QMenu> menu(const Item&) { return nullptr; }
    // `item` is none when no row is selected.
    virtual void enterKeyPressed(const Item&) {}
    virtual void showPreview(const Item&) {}
    virtual bool forwardsSpaceKeyToListener() const { return false; }

    std::unique_ptr<QMenu> menuForItem(const Item& item) override { return menu(item); }

private:
    std::optional<QString> m_emptyListText;
};

}  // namespace tdl::ui
