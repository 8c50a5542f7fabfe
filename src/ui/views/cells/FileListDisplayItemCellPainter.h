#pragma once

#include "displaylists/items/FileItemDisplayImpl.h"
#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/cells/RevealableCellPainter.h"
#include "ui/views/path/PathWithoutIconsAndNotClickableView.h"

#include <memory>

namespace tdl::ui {

// The file row of the plain and sectioned file lists: check box, icon, name,
// folder path, size, date (creation date when the list asks for it) and the
// reveal button while the pointer is over the row. Indented by outline level.
// The check box shows the item's state; a click asks the model to change it
// through the action provider (the page's gateway) and the row repaints when
// the model's answer comes back. Main thread.
class FileListDisplayItemCellPainter final : public RevealableCellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("FileListDisplayItemCellPainter"); }

    bool canDisableCheckBox() const { return m_canDisableCheckBox; }
    void setCanDisableCheckBox(bool can) { m_canDisableCheckBox = can; }
    // Where a click on the box goes (the page), held weakly.
    void setActionProvider(std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> provider)
    {
        m_actionProvider = std::move(provider);
    }
    void configure(std::shared_ptr<displaylists::FileItemDisplayImpl> item, bool showDayTime);
    const std::shared_ptr<displaylists::FileItemDisplayImpl>& item() const { return m_item; }
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    // Where the row's content starts: 15 pixels, 8 more per outline level.
    int leadingOffset() const { return m_level * 8 + 15; }

    // What the row shows now.
    QString fileNameText() const;
    QString sizeText() const;
    QString dateText() const;
    bool isCheckboxOn() const;
    bool isCheckboxEnabled() const;
    const PathWithoutIconsAndNotClickableView& filePath() const { return m_filePath; }
    // Where the check box and the reveal button sit in a row rectangle.
    QRect checkboxRect(const QRect& row) const;
    QRect revealButtonRect(const QRect& row) const;

    // The check box was clicked: the item is asked to take the opposite state
    // unless that would tick the protected last copy.
    void checkboxClicked();
    void revealInFileManagerAction();

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    bool handleEvent(QEvent* event, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return fileNameText(); }
    QString toolTip() const override;

private:
    std::shared_ptr<displaylists::FileItemDisplayImpl> m_item;
    bool m_canDisableCheckBox = false;
    std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> m_actionProvider;
    bool m_showDayTime = false;
    int m_level = 0;
    PathWithoutIconsAndNotClickableView m_filePath;
};

}  // namespace tdl::ui
