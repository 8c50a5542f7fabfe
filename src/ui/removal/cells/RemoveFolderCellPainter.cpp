/*
 * Paints one folder header row. configure takes the item and loads its path into the path view,
 * and paint later draws the icon and that view side by side, so configure has to run before each
 * row is painted.
 */
#include "ui/removal/cells/RemoveFolderCellPainter.h"
#include "ui/views/text/VisibleText.h"

#include "ui/views/cells/CellFonts.h"
#include "ui/views/cells/FileIconCache.h"
#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

namespace {

constexpr int kIcon = 20;
constexpr int kGap = 8;
constexpr int kRightMargin = 16;

}  // namespace

void RemoveFolderCellPainter::configure(std::shared_ptr<displaylists::FolderDisplayItem> item)
{
    m_item = std::move(item);
    m_pathControl.setFont(CellFonts::sectionTitle());
    m_pathControl.setItemsTextColor(Palette::hex(QStringLiteral("484848")));
    m_pathControl.showPath(m_item ? visibleText(FileRowCellDrawing::pathText(m_item->path())) : QString());
}

QIcon RemoveFolderCellPainter::icon() const
{
    return FileIconCache::shared().folderIcon();
}

void RemoveFolderCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    if (!m_item)
        return;
    const int midY = rect.center().y();
    // QRect's centre rounds down, so the 1 balances rows of even height: at top 0 and height 40
    // the centre is 19 and the icon covers 10 to 29.
    const QRect iconRect(rect.left() + m_leadingOffset, midY - kIcon / 2 + 1, kIcon, kIcon);
    icon().paint(&painter, iconRect);
    const int x = iconRect.right() + 1 + kGap;
    // A row too narrow for the path gives a width of zero, not a negative one.
    m_pathControl.paint(painter, QRectF(x, rect.top(), qMax(0, rect.right() - kRightMargin - x), rect.height()));
}

}  // namespace tdl::ui
