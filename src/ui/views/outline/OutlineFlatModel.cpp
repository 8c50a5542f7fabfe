/*
 * Serves a walked display structure to Qt as a flat list and turns item notices into row repaints.
 * setStructure() and reload() swap the rows inside a model reset; lookups then go through rowAt()
 * and rowForItem(), which answer null and -1 while there are no rows. data() also marks the row it
 * reads as watched, so that the relay can later call itemChanged() for it.
 */
#include "ui/views/outline/OutlineFlatModel.h"

#include "ui/views/outline/DisplayItemChangeRelay.h"

namespace tdl::ui {

using displaylists::BaseListDisplayItem;

OutlineFlatModel::OutlineFlatModel(QObject* parent)
    : QAbstractListModel(parent),
      m_relay(std::make_shared<DisplayItemChangeRelay>([this](const BaseListDisplayItem* item) { itemChanged(item); },
                                                       [this] { everyRowChanged(); }))
{}

OutlineFlatModel::~OutlineFlatModel() = default;

void OutlineFlatModel::setStructure(displaylists::ListStructureDisplayItem* structure)
{
    m_structure = structure;
    reload();
}

void OutlineFlatModel::reload()
{
    beginResetModel();
    // The rows before are released before the new are walked.
    m_rows = nullptr;
    if (m_structure) {
        m_rows = m_structure->outlineRows();
        if (!m_rows)
            m_rows = displaylists::OutlineRows::walk(*m_structure);
    }
    // Sized only after the new rows are in place, since numberOfRows() reads them. The flags go by
    // row number, so those of the former rows mean nothing now.
    m_watched.assign(static_cast<std::size_t>(numberOfRows()), false);
    endResetModel();
}

const OutlineFlatModel::Row* OutlineFlatModel::rowAt(int row) const
{
    return m_rows ? m_rows->row(row) : nullptr;
}

std::shared_ptr<BaseListDisplayItem> OutlineFlatModel::itemAtRow(int row) const
{
    const Row* entry = rowAt(row);
    return entry ? entry->item : nullptr;
}

int OutlineFlatModel::rowForItem(const BaseListDisplayItem* item) const
{
    return m_rows ? m_rows->rowOf(item) : -1;
}

const std::vector<OutlineFlatModel::ItemClass>& OutlineFlatModel::itemClasses() const
{
    // Gives the returned reference something that outlives the call when there are no rows.
    static const std::vector<ItemClass> none;
    return m_rows ? m_rows->itemClasses() : none;
}

int OutlineFlatModel::numberOfChildren(const BaseListDisplayItem* parent) const
{
    if (!parent)
        return numberOfRootRows();
    const Row* entry = rowAt(rowForItem(parent));
    return entry ? entry->childCount : 0;
}

int OutlineFlatModel::rowOfRoot(int position) const
{
    return m_rows ? m_rows->rootRow(position) : -1;
}

QModelIndex OutlineFlatModel::indexOfRow(int row) const
{
    return rowAt(row) ? createIndex(row, 0) : QModelIndex();
}

void OutlineFlatModel::watchRow(int row) const
{
    const Row* entry = rowAt(row);
    // The null test comes first: a row that has an entry also has a flag in m_watched. A row drawn
    // again stops here without reaching the relay.
    if (!entry || m_watched[static_cast<std::size_t>(row)])
        return;
    m_watched[static_cast<std::size_t>(row)] = true;
    DisplayItemChangeRelay::attach(m_relay, *entry->item);
}

void OutlineFlatModel::itemChanged(const BaseListDisplayItem* item)
{
    // The relay is kept across resets, so the item may have no row by now. Then -1 gives an
    // invalid index and nothing is emitted.
    const QModelIndex index = indexOfRow(rowForItem(item));
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

void OutlineFlatModel::everyRowChanged()
{
    // With no rows the last index would be asked for at row -1.
    if (numberOfRows() > 0)
        Q_EMIT dataChanged(index(0, 0), index(numberOfRows() - 1, 0));
}

int OutlineFlatModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : numberOfRows();
}

QVariant OutlineFlatModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const Row* entry = rowAt(rowOfIndex(index));
    if (!entry)
        return {};
    // The text follows the content: it is told again when that changes.
    watchRow(index.row());
    return m_text ? QVariant(m_text(entry->item)) : QVariant();
}

Qt::ItemFlags OutlineFlatModel::flags(const QModelIndex& index) const
{
    const Row* entry = rowAt(rowOfIndex(index));
    if (!entry)
        return Qt::NoItemFlags;
    // Without a predicate every row can be selected.
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (!m_selectable || m_selectable(entry->item))
        result |= Qt::ItemIsSelectable;
    return result;
}

}  // namespace tdl::ui
