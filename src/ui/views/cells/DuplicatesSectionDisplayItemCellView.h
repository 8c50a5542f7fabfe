#pragma once

#include "displaylists/sections/DuplicatesSectionDisplayItemImp.h"
#include "ui/views/outline/TableCellView.h"

namespace tdl::ui {

// The header row of a section of groups: its title. Keeps no reference to
// the section. Main thread.
class DuplicatesSectionDisplayItemCellView final : public TableCellView {
public:
    static QString reuseIdentifier() { return QStringLiteral("DuplicatesSectionDisplayItemCellView"); }

    void configure(const displaylists::DuplicatesSectionDisplayItemImp& section);
    const QString& sectionName() const { return m_sectionName; }

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return m_sectionName; }

private:
    QString m_sectionName;
};

}  // namespace tdl::ui
