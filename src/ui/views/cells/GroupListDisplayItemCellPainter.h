#pragma once

#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/outline/CellPainter.h"

#include <memory>

namespace tdl::ui {

// The header row of a section of files: a three-state check box and the
// section's name. A click on the box goes to the action provider, which asks
// the model; the box changes when the section reports back. Main thread.
class GroupListDisplayItemCellPainter final : public CellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("GroupListDisplayItemCellPainter"); }

    void setActionProvider(std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> provider)
    {
        m_actionProvider = std::move(provider);
    }
    void configure(std::shared_ptr<GroupListDisplayItem> item) { m_item = std::move(item); }
    const std::shared_ptr<GroupListDisplayItem>& item() const { return m_item; }

    // The box's image by the section's state: "checkBoxWithCheck",
    // "checkbox", or "checkboxMixed" (also without a section).
    QString checkBoxImageName() const;
    QRect checkBoxRect(const QRect& row) const;
    void checkBoxClicked();

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    bool handleEvent(QEvent* event, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override;

private:
    std::shared_ptr<GroupListDisplayItem> m_item;
    std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> m_actionProvider;
};

}  // namespace tdl::ui
