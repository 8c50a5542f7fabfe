/*
 * Paints group rows and section titles for the cell painters. A group row is laid out from the
 * outside in: the icon fixes the left edge of the texts, the badge's size fixes the right edge,
 * and the titles get what remains. The badge is one widget shared by all calls, so each call fills
 * and resizes it again, and drawing a group has to stay on the GUI thread.
 */
#include "ui/views/cells/GroupRowCellDrawing.h"

#include <QPixmap>

#include "ui/views/cells/CellFonts.h"
#include "ui/views/cells/FileIconCache.h"
#include "ui/views/cells/FileRowCellDrawing.h"

#include <QFontMetrics>

namespace tdl::ui {

namespace {

// Leaves its font and pen set on the painter, so callers wrap it in save and restore. The text is
// elided with the metrics of the font it is drawn in.
void drawLine(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

}  // namespace

QIcon GroupRowCellDrawing::iconForPath(const std::string& path)
{
    return FileIconCache::shared().iconForPath(FileRowCellDrawing::pathText(path));
}

ColoredDupView& GroupRowCellDrawing::badge()
{
    // Created on first use, when the QApplication must already exist, and never deleted, so no
    // widget is destroyed after the application at exit.
    static ColoredDupView* view = new ColoredDupView;  // lives for the process
    return *view;
}

void GroupRowCellDrawing::drawGroup(QPainter& painter, const QRect& cell, const GroupContent& content)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int midY = cell.center().y();
    const QRect icon(cell.left() + 15, midY - 15, 30, 30);
    content.icon.paint(&painter, icon);

    ColoredDupView& dup = badge();
    // The shared badge may still hold another row's counts, so it is filled before its size is
    // read.
    dup.setSelectedDupsAllDups(content.selected, content.all);
    const QSize badgeSize = dup.sizeHint();
    dup.resize(badgeSize);
    const QPoint badgeAt(cell.right() - 14 - badgeSize.width(), midY - badgeSize.height() / 2);
    // Without a total no badge is drawn, but its place still limits the width of the texts.
    if (!content.all.isEmpty()) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // The picture is sized in device pixels to stay sharp: a 40 by 16 badge at ratio 2 gets 80
        // by 32 pixels and is still drawn 40 by 16.
        QPixmap picture(badgeSize * ratio);
        picture.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, and DrawChildren alone leaves out the widget's
        // window background, so the picture is cleared first.
        picture.fill(Qt::transparent);
        dup.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.drawPixmap(badgeAt, picture);
    }

    // QRect::right() is the last pixel inside: with the cell at 0 the icon covers 15 to 44, so the
    // text starts at 55, after a gap of 10.
    const int textLeft = icon.right() + 11;
    const int textRight = badgeAt.x() - 12;
    const QFont& titleFont = CellFonts::groupTitle();
    // The title ends at midY - 1 and the second line starts at midY + 1. qMax keeps the width from
    // going negative in a narrow cell.
    QRect titleRect(textLeft, midY - 17, qMax(0, textRight - textLeft), 17);
    if (!content.trailingTitle.isEmpty()) {
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(content.title);
        // The trailing title follows the title's full width: with text from 55 to 255 and a title
        // 60 wide, it starts at 123 and gets 132.
        const QRect trailing(textLeft + titleWidth + 8, titleRect.y(), qMax(0, textRight - textLeft - titleWidth - 8),
                             titleRect.height());
        drawLine(painter, trailing, content.trailingTitle, titleFont, content.trailingTitleColor);
    }
    drawLine(painter, titleRect, content.title, titleFont, content.titleColor);
    drawLine(painter, QRect(textLeft, midY + 1, qMax(0, textRight - textLeft), 16), content.secondLine,
             CellFonts::systemSmall(), content.secondLineColor);
    painter.restore();
}

void GroupRowCellDrawing::drawSectionTitle(QPainter& painter, const QRect& cell, int leading, const QString& title,
                                           const QColor& color)
{
    painter.save();
    const QFont& font = CellFonts::sectionTitle();
    drawLine(painter, QRect(cell.left() + leading, cell.top(), qMax(0, cell.width() - leading - 12), cell.height()),
             title, font, color);
    painter.restore();
}

}  // namespace tdl::ui
