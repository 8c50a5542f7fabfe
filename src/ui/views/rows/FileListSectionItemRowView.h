#pragma once

#include "ui/views/rows/TableRowView.h"

#include <optional>

namespace tdl::ui {

// Section rows of the file lists and the group header rows of the same-names
// file list: a flat fill, an optional line along the bottom, never a selection.
class FileListSectionItemRowView final : public TableRowView {
public:
    const std::optional<QColor>& customBackgroundColor() const { return m_customBackgroundColor; }
    void setCustomBackgroundColor(std::optional<QColor> color) { m_customBackgroundColor = std::move(color); }
    const std::optional<QColor>& customSeparatorColor() const { return m_customSeparatorColor; }
    void setCustomSeparatorColor(std::optional<QColor> color) { m_customSeparatorColor = std::move(color); }

protected:
    void drawBackgroundInRect(QPainter& painter, const QRectF& rect) override;
    void drawSelectionInRect(QPainter&, const QRectF&) override {}

private:
    std::optional<QColor> m_customBackgroundColor;
    std::optional<QColor> m_customSeparatorColor;

public:
    FileListSectionItemRowView();
};

}  // namespace tdl::ui
