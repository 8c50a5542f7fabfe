#pragma once

#include "ui/views/small/ColoredDupView.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tdl::ui {

// Drawing shared by the group and section cells: a group row shows an icon,
// a title over a second line, and the selected-of-all badge at the right; a
// section row shows its title. Texts are plain text.
class GroupRowCellDrawing {
public:
    GroupRowCellDrawing() = delete;

    struct GroupContent {
        QIcon icon;
        QString title;
        QColor titleColor;
        QString secondLine;
        QColor secondLineColor;
        QString trailingTitle;  // beside the title (the time of a dated group)
        QColor trailingTitleColor;
        // The badge's counts; none leaves the badge empty.
        std::optional<QString> selected;
        QString all;
    };
    static void drawGroup(QPainter& painter, const QRect& cell, const GroupContent& content);
    // Icon and badge of a group; `item` may be null (an empty badge).
    template <typename Group> static GroupContent groupContent(const Group* item)
    {
        GroupContent content;
        if (item) {
            content.icon = iconForPath(item->theMostRelevantItemUrl());
            content.selected = countText(item->selectedDuplicatesCount());
            content.all = countText(item->totalDuplicatesCount());
        }
        return content;
    }
    static QIcon iconForPath(const std::string& path);
    static void drawSectionTitle(QPainter& painter, const QRect& cell, int leading, const QString& title,
                                 const QColor& color);
    // Counts as plain digits, no grouping separators.
    static QString countText(std::size_t count) { return QString::number(count); }

    // The badge painter shared by the cells (one widget, never shown).
    static ColoredDupView& badge();
};

}  // namespace tdl::ui
