#pragma once

#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "ui/views/outline/CellPainter.h"

#include <QColor>

namespace tdl::ui {

// The header row of one set of copies inside the same-names file list: its
// title, in the colour of its group family (set by the list configuration).
// Keeps no reference to the group. Main thread.
class SameNameGroupCellPainter final : public CellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("SameNameGroupCellPainter"); }

    SameNameGroupCellPainter();
    void configure(const displaylists::SameNamesFilesGroupDisplayItem& section)
    {
        m_sectionName = QString::fromStdString(section.name());
    }
    const QString& sectionName() const { return m_sectionName; }
    const QColor& sectionNameColor() const { return m_sectionNameColor; }
    void setSectionNameColor(const QColor& color) { m_sectionNameColor = color; }

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return m_sectionName; }

private:
    QString m_sectionName;
    QColor m_sectionNameColor;
};

}  // namespace tdl::ui
