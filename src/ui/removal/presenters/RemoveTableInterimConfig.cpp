/*
 * Turns each item of the remove list into one line of text and paints it in a single kind of cell.
 * configure registers that cell with the outline under kCell, and view asks for it by the same
 * name, so configure has to come first. view then sorts the item by type, file row, folder or
 * result group, and hands the cell its text and whether it is a header; paint works from those two
 * values.
 */
#include "ui/removal/presenters/RemoveTableInterimConfig.h"

#include "displaylists/removal/RemoveItem.h"
#include "displaylists/removal/RemoveResultNodes.h"
#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/outline/CommonOutlineView.h"
#include "ui/views/outline/TableCellView.h"

namespace tdl::ui {

using displaylists::FolderDisplayItem;
using displaylists::RemoveItem;
using displaylists::RemoveResultGroupItem;

namespace {

const QString kCell = QStringLiteral("RemoveRowTextCell");

// Paints its row's text, configured right before each paint.
class RemoveRowTextCell final : public TableCellView {
public:
    void setText(QString text, bool header)
    {
        m_text = std::move(text);
        m_header = header;
    }
    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override
    {
        painter.save();
        // The highlight goes down before the text, which it would otherwise cover.
        if (state.selected)
            painter.fillRect(rect, QColor(0xf3, 0xfc, 0xff));
        QFont font = painter.font();
        font.setBold(m_header);
        painter.setFont(font);
        painter.setPen(QColor(0x48, 0x48, 0x48));
        // The text keeps 8 pixels clear on either side, so a 200-pixel row leaves 184 for it.
        painter.drawText(rect.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_text);
        painter.restore();
    }
    QString accessibleText() const override { return m_text; }

private:
    QString m_text;
    bool m_header = false;
};

QString rowText(const RemoveItem& row)
{
    QString text = FileRowCellDrawing::fileNameWithoutLineBreaks(row.url());
    if (row.state().isRemoved())
        return text + QStringLiteral("  (removed)");
    if (row.state().isFailed())
        return text + QStringLiteral("  (not removed)");
    return (row.isSelected() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + text;
}

}  // namespace

void RemoveTableInterimConfig::configure(CommonOutlineView& outlineView)
{
    outlineView.registerCellView(kCell, [] { return std::make_unique<RemoveRowTextCell>(); });
    outlineView.setAllowsEmptySelection(false);
}

qreal RemoveTableInterimConfig::heightOfRow(const Item& item)
{
    return isGroupItem(item) ? 30 : 56;
}

bool RemoveTableInterimConfig::isGroupItem(const Item& item)
{
    return std::dynamic_pointer_cast<FolderDisplayItem>(item) || std::dynamic_pointer_cast<RemoveResultGroupItem>(item);
}

TableCellView* RemoveTableInterimConfig::view(const Item& item, CommonOutlineView& outlineView)
{
    // The cast gives null both for a missing cell and for one of another class; the caller then
    // gets null, as it does for an item of an unknown type.
    auto* cell = dynamic_cast<RemoveRowTextCell*>(outlineView.makeView(kCell));
    if (!cell)
        return nullptr;
    if (const auto row = std::dynamic_pointer_cast<RemoveItem>(item))
        cell->setText(rowText(*row), false);
    else if (const auto folder = std::dynamic_pointer_cast<FolderDisplayItem>(item))
        cell->setText(QString::fromStdString(folder->path()), true);
    else if (const auto group = std::dynamic_pointer_cast<RemoveResultGroupItem>(item))
        cell->setText(QString::fromStdString(group->title()), true);
    else
        return nullptr;
    return cell;
}

// Flips the selection of file rows only; headers are not RemoveItem, so Return leaves them alone.
void RemoveTableInterimConfig::enterKeyPressed(const Item& item)
{
    if (const auto row = std::dynamic_pointer_cast<RemoveItem>(item))
        row->setIsSelected(!row->isSelected());
}

}  // namespace tdl::ui
