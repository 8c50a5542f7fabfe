#pragma once

#include "displaylists/sections/DuplicatesSectionDisplayItemImpl.h"
#include "ui/views/outline/CellPainter.h"

namespace tdl::ui {

// The header row of a section of groups: its title. Keeps no reference to
// the section. Main thread.
class DuplicatesSectionDisplayItemCellPainter final : public CellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("DuplicatesSectionDisplayItemCellPainter"); }

    void configure(const displaylists::DuplicatesSectionDisplayItemImpl& section);
    const QString& sectionName() const { return m_sectionName; }

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return m_sectionName; }

private:
    QString m_sectionName;
};

}  // namespace tdl::ui
