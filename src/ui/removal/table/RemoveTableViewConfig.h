#pragma once

#include "displaylists/removal/RemoveItem.h"
#include "removal/list/RemoveListView.h"
#include "ui/removal/RemoveModelGateway.h"
#include "ui/views/lists/DisplayListOutlineViewConfig.h"
#include "ui/views/lists/FileRowMenuSelection.h"

#include <memory>

namespace tdl::ui {

// The remove sheet's list: 56-pixel file rows, 30-pixel folder and result
// header rows (group rows), striped row views on every row, folder levels
// indented by 15 pixels except in the plain list, the "Show in File Manager" /
// "Properties" menu on files that are still there, Return ticking or
// unticking the selected file and Space previewing it. Its presenter sets
// the view mode before it hands over each new structure. Main thread.
class RemoveTableViewConfig final : public DisplayListOutlineViewConfig {
public:
    static constexpr qreal kItemRowHeight = 56;
    static constexpr qreal kGroupRowHeight = 30;
    static constexpr qreal kIndentation = 15;

    // `model` takes the check boxes (the cells' and Return's); none drops them.
    explicit RemoveTableViewConfig(std::shared_ptr<RemoveModelGateway> model = nullptr);

    removal::RemoveListView viewMode() const { return m_viewMode; }
    void setViewMode(removal::RemoveListView mode) { m_viewMode = mode; }
    static QString rowViewIdentifier() { return QStringLiteral("RemoveTableRowView"); }
    // The file whose menu was built last, while it still has a row.
    std::shared_ptr<displaylists::RemoveItem> menuSelectionItem() const { return m_menuSelection.item(); }

    qreal indentationPerLevel() const override;
    void configure(CommonOutlineView& outlineView) override;
    qreal heightOfRow(const Item& item) override;
    bool isGroupItem(const Item& item) override;
    CellPainter* view(const Item& item, CommonOutlineView& outlineView) override;
    TableRowView* rowView(const Item& item, CommonOutlineView& outlineView) override;
    bool shouldSelectItem(const Item&, CommonOutlineView&) override { return true; }
    // None for removed files, folders and headers.
    std::unique_ptr<QMenu> menu(const Item& item) override;
    // Ticks or unticks the selected file while its check box is shown.
    void enterKeyPressed(const Item& item) override;
    // The selected file in the preview window, which is shown or hidden.
    void showPreview(const Item& item) override;

    // The two menu actions, on the file whose menu was built last; nothing
    // when that file is gone.
    void showSelectedItemInFileManager() { m_menuSelection.revealInFileManager(); }
    void getSelectedItemInfo() { m_menuSelection.showInfo(); }

private:
    std::shared_ptr<RemoveModelGateway> m_model;
    removal::RemoveListView m_viewMode = removal::RemoveListView::plane;
    FileRowMenuSelection<displaylists::RemoveItem> m_menuSelection;
};

}  // namespace tdl::ui
