/*
 * Holds the geometry, painting, hit testing and text rules of a file row, with no state kept
 * between calls. fileContent() gathers texts, icon and colours, draw() places them through
 * layout(), and handleRowEvent() tests clicks against a Layout supplied by the caller. For clicks
 * to land on what is seen, that Layout must be made with the same rectangle, leading offset,
 * column width and reveal flag as the painted one.
 */
#include "ui/views/cells/FileRowCellDrawing.h"

#include "ui/views/text/VisibleText.h"

#include "foundation/FileSize.h"
#include "ui/views/cells/CellFonts.h"
#include "ui/views/cells/FileIconCache.h"
#include "ui/views/colors/Palette.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

namespace tdl::ui {

namespace {

constexpr int kCheckbox = 16;
constexpr int kIcon = 32;
constexpr int kGap = 10;
constexpr int kRightMargin = 16;
constexpr int kReveal = 22;

}  // namespace

void FileRowCellDrawing::drawLine(QPainter& painter, const QRect& rect, const Line& line)
{
    // The text is shortened to the rectangle's width first, so that a long one does not run into
    // the next column.
    const QString shown = QFontMetrics(line.font).elidedText(line.text, line.elide, rect.width());
    painter.setFont(line.font);
    painter.setPen(line.color);
    painter.drawText(rect, line.alignment | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

int FileRowCellDrawing::rightColumnWidth(const QString& sizeText, const QString& dateText)
{
    // The wider of the two texts sets the column for both. The extra 2 px leave slack for
    // rounding: texts of 58 and 70 px give a column of 72.
    return qMax(QFontMetrics(CellFonts::fileSize()).horizontalAdvance(sizeText),
                QFontMetrics(CellFonts::fileDate()).horizontalAdvance(dateText)) +
        2;
}

FileRowCellDrawing::Layout FileRowCellDrawing::layout(const QRect& cell, int leading, const Content& content)
{
    return layout(cell, leading, rightColumnWidth(content.sizeText, content.dateText), content.revealVisible);
}

QString FileRowCellDrawing::shownName(const QString& name, int width)
{
    // Cutting in the middle keeps the end of the name, and so its extension, in view.
    return QFontMetrics(CellFonts::fileName()).elidedText(name, Qt::ElideMiddle, width);
}

QString FileRowCellDrawing::toolTipText(const std::string& path)
{
    return fileNameWithoutLineBreaks(path) + QLatin1Char('\n') + visibleText(pathText(path));
}

// Works from both ends: box and icon from the left, the size and date column and the reveal button
// from the right; name and path get the space between. In a 600 px wide cell at x 0, with leading
// 15 and a 70 px column, the box starts at 15, the icon at 41, the texts at 83 and the column at
// 513.
FileRowCellDrawing::Layout FileRowCellDrawing::layout(const QRect& cell, int leading, int rightColumn, bool revealShown)
{
    Layout result;
    const int midY = cell.center().y();
    int x = cell.left() + leading;
    // QRect::center() rounds down for an even height, which the + 1 makes up for: in a 50 px cell
    // at y 0 the centre is 24, and the icon below covers 9 to 40, leaving 9 px on both sides.
    result.checkbox = QRect(x, midY - kCheckbox / 2 + 1, kCheckbox, kCheckbox);
    x += kCheckbox + kGap;
    result.icon = QRect(x, midY - kIcon / 2 + 1, kIcon, kIcon);
    x += kIcon + kGap;
    const int rightEdge = cell.right() - kRightMargin;
    const int columnLeft = rightEdge - rightColumn;
    result.size = QRect(columnLeft, midY - 18, rightColumn, 18);
    result.date = QRect(columnLeft, midY + 1, rightColumn, 16);
    result.revealButton = QRect(columnLeft - kGap - kReveal, midY - kReveal / 2 + 1, kReveal, kReveal);
    // A visible reveal button shortens the texts. With the column at 513 the button starts at 481,
    // so they end at 471 instead of 503.
    const int textRight = (revealShown ? result.revealButton.left() : columnLeft) - kGap;
    // In a very narrow cell the right limit falls left of x; the width is then held at 0 rather
    // than going negative.
    result.name = QRect(x, midY - 18, qMax(0, textRight - x), 18);
    result.path = QRect(x, midY + 1, qMax(0, textRight - x), 16);
    return result;
}

void FileRowCellDrawing::draw(QPainter& painter, const QRect& cell, int leading, const Content& content,
                              const PathWithoutIconsAndNotClickableView& path)
{
    const Layout at = layout(cell, leading, content);
    // The render hint, pens and fonts set below are undone by restore(), so the next row starts
    // with the painter as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawCheckBox(painter, at.checkbox, content.checked, content.checkboxEnabled);
    content.icon.paint(&painter, at.icon);
    const QFont& nameFont = CellFonts::fileName();
    drawLine(painter, at.name, {content.name, nameFont, content.nameColor, Qt::AlignLeft});
    path.paint(painter, at.path);
    const QFont& sizeFont = CellFonts::fileSize();
    drawLine(painter, at.size, {content.sizeText, sizeFont, content.sizeColor, Qt::AlignRight, Qt::ElideLeft});
    const QFont& dateFont = CellFonts::fileDate();
    drawLine(painter, at.date, {content.dateText, dateFont, content.dateColor, Qt::AlignRight, Qt::ElideLeft});
    if (content.revealVisible)
        drawRevealButton(painter, at.revealButton);
    painter.restore();
}

FileRowCellDrawing::Content FileRowCellDrawing::fileContent(const std::string& path, std::int64_t size,
                                                            QString dateText, bool checked, bool checkboxEnabled,
                                                            bool revealVisible, bool isFolder)
{
    Content content;
    content.name = fileNameWithoutLineBreaks(path);
    content.sizeText = sizeText(size);
    content.dateText = std::move(dateText);
    // The caller's flag picks the folder icon, because the icon cache goes by the name alone and
    // cannot tell a folder from a file.
    content.icon =
        isFolder ? FileIconCache::shared().folderIcon() : FileIconCache::shared().iconForPath(pathText(path));
    content.checked = checked;
    content.checkboxEnabled = checkboxEnabled;
    content.revealVisible = revealVisible;
    content.nameColor = Palette::hex(QStringLiteral("272727"));
    content.sizeColor = Palette::hex(QStringLiteral("484848"));
    content.dateColor = Palette::hex(QStringLiteral("808080"));
    return content;
}

bool FileRowCellDrawing::handleRowEvent(QEvent* event, const Layout& layout, bool revealVisible,
                                        const std::function<void()>& checkboxClicked,
                                        const std::function<void()>& reveal)
{
    const auto type = event->type();
    // This check must come before the cast below, which is valid only for mouse events.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    if (layout.checkbox.contains(at)) {
        // The action runs on release, yet the press and double click are also reported as handled.
        // A double click arrives as press, release, double click, release, so it calls the action
        // twice.
        if (type == QEvent::MouseButtonRelease)
            checkboxClicked();
        return true;
    }
    // The layout has a rectangle for the button even when it is hidden, and the name then runs
    // over that area, so the flag has to be tested as well.
    if (revealVisible && layout.revealButton.contains(at)) {
        if (type == QEvent::MouseButtonRelease)
            reveal();
        return true;
    }
    return false;
}

QString FileRowCellDrawing::pathText(const std::string& path)
{
    // The path is held as raw bytes; decodeName() applies the encoding Qt uses for file names, so
    // the result also works with Qt's file classes.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString FileRowCellDrawing::fileNameWithoutLineBreaks(const std::string& path)
{
    QString name = QFileInfo(pathText(path)).fileName();
    // Unix file names may contain line breaks, which would spoil a single-line row: "a", a line
    // feed and "b.txt" become "ab.txt".
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    return visibleText(name);
}

QString FileRowCellDrawing::folderOf(const std::string& path)
{
    return visibleText(QFileInfo(pathText(path)).path());
}

QString FileRowCellDrawing::sizeText(std::int64_t size)
{
    return QString::fromStdString(foundation::FileSize::convertToStringFromFileSize(size));
}

QString FileRowCellDrawing::dateText(std::optional<std::chrono::system_clock::time_point> date, bool withTime)
{
    if (!date)
        return QStringLiteral("-");
    // The time is cut to whole milliseconds, and QDateTime then reads it as local time, so the day
    // shown depends on the time zone.
    const auto msecs = std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count();
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(msecs);
    const QLocale locale;
    // The medium style: the month by its short name ("5 Mar 2019", "Mar 5, 2019").
    QString text = locale.toString(when.date(), QStringLiteral("d MMM yyyy"));
    if (withTime)
        text += QStringLiteral(" ") + locale.toString(when.time(), QLocale::ShortFormat);
    return text;
}

void FileRowCellDrawing::drawCheckBox(QPainter& painter, const QRect& rect, bool checked, bool enabled, bool mixed)
{
    painter.save();
    // Opacity applies to fill and mark alike, so a disabled box still shows whether it is ticked.
    if (!enabled)
        painter.setOpacity(0.5);
    // Moving the edges in by half a pixel centres the 1 px outline on whole pixels, which keeps it
    // sharp under antialiasing.
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 3.5, 3.5);
    const QColor accent(0x3d, 0x7c, 0xe0);
    // Mixed wins over checked: if both are set, the box gets the dash, not the tick.
    if (checked || mixed) {
        painter.fillPath(shape, accent);
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (mixed) {
            painter.drawLine(QPointF(box.left() + 4, box.center().y()), QPointF(box.right() - 4, box.center().y()));
        } else {
            QPainterPath tick;
            tick.moveTo(box.left() + 3.5, box.center().y() + 0.3);
            tick.lineTo(box.left() + 6.5, box.bottom() - 4);
            tick.lineTo(box.right() - 3.5, box.top() + 4);
            painter.drawPath(tick);
        }
    } else {
        painter.fillPath(shape, Qt::white);
        painter.setPen(QPen(QColor(0xa9, 0xaf, 0xbb), 1));
        painter.drawPath(shape);
    }
    painter.restore();
}

void FileRowCellDrawing::drawRevealButton(QPainter& painter, const QRect& rect)
{
    // A round button with a magnifier: "show in the file manager".
    painter.save();
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(0xc9, 0xcf, 0xda), 1));
    painter.setBrush(QColor(0xf4, 0xf6, 0xfa));
    painter.drawEllipse(r);
    painter.setPen(QPen(QColor(0x5a, 0x6b, 0x85), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The lens sits up and left of the middle to leave room for its handle. The handle starts 3.1
    // px along both axes, about 4.4 px from the lens centre, just outside the 4.2 px radius.
    const QPointF c = r.center() + QPointF(-1.5, -1.5);
    painter.drawEllipse(c, 4.2, 4.2);
    painter.drawLine(c + QPointF(3.1, 3.1), c + QPointF(6.2, 6.2));
    painter.restore();
}

}  // namespace tdl::ui
