/*
 * Keeps the title of one section header and paints it as a row. The painter must be configured
 * before each section it is reused for, since painting and the accessible text both read the last
 * stored name.
 */
#pragma once

#include "displaylists/sections/SameNamesGroupDisplayItemSectionImpl.h"
#include "ui/views/outline/CellPainter.h"

namespace tdl::ui {

// A section header of the same-names group list: its title. Main thread.
class SameNamesSectionDisplayItemCellPainter final : public CellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("SameNamesSectionDisplayItemCellPainter"); }

    void configure(const displaylists::SameNamesGroupDisplayItemSectionImpl& section)
    {
        // Converted from UTF-8 into an own copy, so the section is not needed after this.
        m_sectionName = QString::fromStdString(section.name());
    }
    const QString& sectionName() const { return m_sectionName; }

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return m_sectionName; }

private:
    QString m_sectionName;
};

}  // namespace tdl::ui
