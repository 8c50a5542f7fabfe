#pragma once

#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "ui/views/lists/FileRowMenuSelection.h"
#include "ui/views/lists/LastCopyGuardedListConfig.h"
#include "ui/views/rows/CellPosition.h"

#include <QPointer>

#include <memory>

namespace tdl::ui {

class FileListWithGroupsDisplayItemRowView;
class SameNameGroupCellPainter;

// The file list of the chosen same-name groups: a header row per set of
// copies and the files below it, each set framed and coloured by its place
// in the list (the header's title in the same colour family). File rows are
// 55 pixels, the last of a framed set 50; headers 28 (the first) or 26, and
// a hairline when duplicates were not scanned. Main thread.
class FileListWithGroupsTableViewConfig final : public LastCopyGuardedListConfig {
public:
    static QString rowViewIdentifier() { return QStringLiteral("fileListGroupRowItem"); }

    CommonOutlineView* outlineView() const { return m_outlineView; }
    int groupIndex() const { return m_groupIndex; }

    void configure(CommonOutlineView& outlineView) override;
    qreal heightOfRow(const Item& item) override;
    bool isGroupItem(const Item& item) override;
    CellPainter* view(const Item& item, CommonOutlineView& outlineView) override;
    TableRowView* rowView(const Item& item, CommonOutlineView& outlineView) override;
    bool shouldSelectItem(const Item& item, CommonOutlineView& outlineView) override;
    std::unique_ptr<QMenu> menu(const Item& item) override;

    qreal heightAdjustment(const displaylists::SameNamesFileItemDisplayImpl& file) const;
    void configureRowView(FileListWithGroupsDisplayItemRowView& rowView,
                          const displaylists::SameNamesFileItemDisplayImpl& file, CommonOutlineView& outlineView);
    void colorGroupHeader(SameNameGroupCellPainter& cell, const displaylists::SameNamesFilesGroupDisplayItem& group,
                          const CommonOutlineView& outlineView) const;
    // The colour family of a file's frame: its header's place among the root
    // rows, remembered for consecutive files of one header.
    int groupIndexOfFileItem(const displaylists::SameNamesFileItemDisplayImpl& file,
                             const CommonOutlineView& outlineView);

    std::shared_ptr<displaylists::SameNamesFileItemDisplayImpl> menuSelectionItem() const
    {
        return m_menuSelection.item();
    }
    void showSelectedItemInFileManager() { m_menuSelection.revealInFileManager(); }
    void getSelectedItemInfo() { m_menuSelection.showInfo(); }

private:
    QPointer<CommonOutlineView> m_outlineView;
    int m_groupIndex = 0;
    std::shared_ptr<displaylists::SameNamesFilesGroupDisplayItem> m_lasParent;
    FileRowMenuSelection<displaylists::SameNamesFileItemDisplayImpl> m_menuSelection;
};

}  // namespace tdl::ui
