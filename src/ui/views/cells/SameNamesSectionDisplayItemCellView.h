/*
 * Holds one section's title for a header row. Configuring comes before painting: until then the
 * name is empty, and after reuse without it the previous section's title would still be drawn and
 * read out.
 */
#pragma once

#include "displaylists/sections/SameNamesGroupDisplayItemSectionImp.h"
#include "ui/views/outline/TableCellView.h"

namespace tdl::ui {

// A section header of the same-names group list: its title. Main thread.
class SameNamesSectionDisplayItemCellView final : public TableCellView {
public:
    static QString reuseIdentifier() { return QStringLiteral("SameNamesSectionDisplayItemCellView"); }

    void configure(const displaylists::SameNamesGroupDisplayItemSectionImp& section)
    {
        // fromStdString decodes UTF-8 and makes a copy, so no reference to the section is kept.
        m_sectionName = QString::fromStdString(section.name());
    }
    const QString& sectionName() const { return m_sectionName; }

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return m_sectionName; }

private:
    QString m_sectionName;
};

}  // namespace tdl::ui
