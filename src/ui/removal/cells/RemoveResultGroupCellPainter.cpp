/*
 * Paints the header above a group of results: configure stores the item, and paint draws its mark
 * and title, reading both from the item at that moment. Without an item nothing is drawn and the
 * title is empty.
 */
#include "ui/removal/cells/RemoveResultGroupCellPainter.h"

#include "ui/removal/popover/RemoveStateButton.h"
#include "ui/views/cells/CellFonts.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

namespace {

constexpr int kLeading = 15;
constexpr int kMark = 16;
constexpr int kGap = 8;

}  // namespace

void RemoveResultGroupCellPainter::configure(std::shared_ptr<displaylists::RemoveResultGroupItem> item)
{
    m_item = std::move(item);
}

QString RemoveResultGroupCellPainter::resultTitleText() const
{
    return m_item ? QString::fromStdString(m_item->title()) : QString();
}

void RemoveResultGroupCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    if (!m_item)
        return;
    const int midY = rect.center().y();
    const QRect mark(rect.left() + kLeading, midY - kMark / 2 + 1, kMark, kMark);
    // drawImage asks whether this is a failure, hence the negation. It saves and restores the
    // painter itself, so it can stand before the save below.
    RemoveStateButton::drawImage(painter, mark, !m_item->success());
    painter.save();
    painter.setFont(CellFonts::sectionTitle());
    painter.setPen(Palette::hex(QStringLiteral("484848")));
    // The text starts 8 pixels after the mark and ends at the row's edge: in a row 300 wide from
    // 0, the mark ends at 30 and the text covers 39 to 299.
    const QRect text(mark.right() + 1 + kGap, rect.top(), qMax(0, rect.right() - mark.right() - kGap), rect.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, resultTitleText());
    painter.restore();
}

}  // namespace tdl::ui
