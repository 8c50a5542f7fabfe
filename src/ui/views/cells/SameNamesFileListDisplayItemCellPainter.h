#pragma once

#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/cells/RevealableCellPainter.h"
#include "ui/views/path/PathWithoutIconsAndNotClickableView.h"

#include <memory>

namespace tdl::ui {

// The file row of the same-names file list: like the plain file row, but
// always with the modification date and time, the path from the folder's own
// components, and no indentation. Main thread.
class SameNamesFileListDisplayItemCellPainter final : public RevealableCellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("SameNamesFileListDisplayItemCellPainter"); }

    bool canDisableCheckBox() const { return m_canDisableCheckBox; }
    void setCanDisableCheckBox(bool can) { m_canDisableCheckBox = can; }
    // Where a click on the box goes (the page), held weakly.
    void setActionProvider(std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> provider)
    {
        m_actionProvider = std::move(provider);
    }
    void configure(std::shared_ptr<displaylists::SameNamesFileItemDisplayImpl> item);
    const std::shared_ptr<displaylists::SameNamesFileItemDisplayImpl>& item() const { return m_item; }

    QString fileNameText() const;
    QString sizeText() const;
    QString dateText() const;
    bool isCheckboxOn() const;
    bool isCheckboxEnabled() const;
    const PathWithoutIconsAndNotClickableView& filePath() const { return m_filePath; }
    QRect checkboxRect(const QRect& row) const;
    QRect revealButtonRect(const QRect& row) const;

    void checkboxClicked();
    void revealInFileManagerAction();

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    bool handleEvent(QEvent* event, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return fileNameText(); }
    QString toolTip() const override;

    static constexpr int leadingOffset = 15;

private:
    std::shared_ptr<displaylists::SameNamesFileItemDisplayImpl> m_item;
    bool m_canDisableCheckBox = false;
    std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> m_actionProvider;
    PathWithoutIconsAndNotClickableView m_filePath;
};

}  // namespace tdl::ui
