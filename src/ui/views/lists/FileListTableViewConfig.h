#pragma once

#include "displaylists/items/FileItemDisplayImpl.h"
#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/lists/FileRowMenuSelection.h"
#include "ui/views/lists/LastCopyGuardedListConfig.h"

#include <QPointer>

#include <memory>

namespace tdl::ui {

// A flat or sectioned list of files: 52-pixel file rows with the file cell,
// 30-pixel section rows (never selected) with the section check box, and the
// "Show in File Manager" / "Properties" menu on file rows. Main thread.
class FileListTableViewConfig : public LastCopyGuardedListConfig {
public:
    FileListTableViewConfig(bool showDayTime,
                            std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> actionProvider);

    bool showDayTime() const { return m_showDayTime; }
    static QString rowViewIdentifier() { return QStringLiteral("fileListRowItem"); }
    static QString sectionRowViewIdentifier() { return QStringLiteral("sectionRowViewIdentifier"); }
    // The file whose menu was built last, while it still has a row.
    std::shared_ptr<displaylists::FileItemDisplayImpl> menuSelectionItem() const { return m_menuSelection.item(); }

    void configure(CommonOutlineView& outlineView) override;
    qreal heightOfRow(const Item& item) override;
    bool heightFollowsItemClass() const override { return true; }
    bool isGroupItem(const Item& item) override;
    CellPainter* view(const Item& item, CommonOutlineView& outlineView) override;
    TableRowView* rowView(const Item& item, CommonOutlineView& outlineView) override;
    bool shouldSelectItem(const Item& item, CommonOutlineView& outlineView) override;
    std::unique_ptr<QMenu> menu(const Item& item) override;

    // The two menu actions, on the file whose menu was built last; nothing
    // when that file is gone.
    void showSelectedItemInFileManager() { m_menuSelection.revealInFileManager(); }
    void getSelectedItemInfo() { m_menuSelection.showInfo(); }

private:
    bool m_showDayTime;
    FileRowMenuSelection<displaylists::FileItemDisplayImpl> m_menuSelection;
};

}  // namespace tdl::ui
