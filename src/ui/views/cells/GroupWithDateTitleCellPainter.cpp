/*
 * Draws a group row titled with the group's date, with the time beside it and the total size
 * below. The texts are made from the stored item at each paint, so nothing has to be refreshed
 * when the item's values change. Only configure stores an item, and it lets in date-named groups
 * alone.
 */
#include "ui/views/cells/GroupWithDateTitleCellPainter.h"

#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

#include <QDateTime>
#include <QLocale>

namespace tdl::ui {

namespace {

QDateTime toDateTime(displaylists::DividableItem::Date date)
{
    // fromMSecsSinceEpoch gives local time, so the day and hour shown follow the user's time zone.
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

}  // namespace

void GroupWithDateTitleCellPainter::configure(std::shared_ptr<displaylists::GroupDisplayItem> item)
{
    // Null and groups named another way are turned down, and the cell keeps the item it had.
    if (!item || item->nameType() != model::GroupNameType::date)
        return;
    m_item = std::move(item);
}

QString GroupWithDateTitleCellPainter::dateText() const
{
    // The order of day, month and year is fixed, while the month's name follows the default
    // locale: 5 Mar 2024 in English.
    return m_item ? QLocale().toString(toDateTime(m_item->date()).date(), QStringLiteral("d MMM yyyy")) : QString();
}

QString GroupWithDateTitleCellPainter::timeText() const
{
    return m_item ? QLocale().toString(toDateTime(m_item->date()).time(), QLocale::ShortFormat) : QString();
}

void GroupWithDateTitleCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    // Without an item the badge, date and time stay empty, and the second line shows a size of 0.
    auto content = GroupRowCellDrawing::groupContent(m_item.get());
    content.title = dateText();
    content.titleColor = Palette::hex(QStringLiteral("484848"));
    content.trailingTitle = timeText();
    content.trailingTitleColor = Palette::hex(QStringLiteral("868686"));
    content.secondLine = FileRowCellDrawing::sizeText(m_item ? m_item->totalSize() : 0);
    content.secondLineColor = Palette::hex(QStringLiteral("868686"));
    GroupRowCellDrawing::drawGroup(painter, rect, content);
}

}  // namespace tdl::ui
