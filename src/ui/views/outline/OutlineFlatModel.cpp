#include "ui/views/outline/OutlineFlatModel.h"

#include "displaylists/items/UnknownBaseListDisplayItem.h"
#include "ui/views/outline/DisplayItemChangeRelay.h"

namespace tdl::ui {

using displaylists::BaseListDisplayItem;

namespace {

// A structure nested deeper than this is cut off: no list of the application
// comes near it, and a structure that answers an item as its own descendant
// must not walk forever.
constexpr int kMaxLevel = 64;

}  // namespace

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
    walk();
    endResetModel();
}

void OutlineFlatModel::walk()
{
    m_rows = {};
    m_rootRows.clear();
    std::vector<displaylists::ChildEntry> roots;
    if (m_structure)
        m_structure->appendChildren(nullptr, roots);
    // The roots and their children: every row of the usual lists of one or
    // two levels, so the tables are sized once.
    std::size_t expected = roots.size();
    for (const auto& root : roots)
        expected += root.childCount;
    m_rowOfItem.reset(expected);
    m_rows.reserve(expected);
    walkChildren(std::move(roots), -1, 0);
    m_watched.assign(m_rows.size(), false);
}

void OutlineFlatModel::walkChildren(std::vector<displaylists::ChildEntry> children, int parentRow, int level)
{
    if (parentRow < 0)
        m_rootRows.reserve(children.size());
    else
        m_rows[static_cast<std::size_t>(parentRow)].childCount = static_cast<int>(children.size());
    constexpr std::size_t kAhead = 8;
    for (std::size_t at = 0; at < children.size(); ++at) {
        auto& child = children[at];
        if (at + kAhead < children.size())
            m_rowOfItem.prefetch(children[at + kAhead].item.get());
        if (!child.item) {
            child.item = std::make_shared<displaylists::UnknownBaseListDisplayItem>();
            child.childCount = 0;
        }
        const int row = static_cast<int>(m_rows.size());
        if (parentRow < 0)
            m_rootRows.push_back(row);
        // An item met a second time (a structure that repeats it) gets its
        // row but is not walked into again.
        const bool seen = !m_rowOfItem.insert(child.item.get(), row);
        const bool walkInto = !seen && child.childCount > 0 && level + 1 < kMaxLevel;
        m_rows.push_back({std::move(child.item), parentRow, level, 0});
        if (walkInto) {
            // One read per parent: the structure answers all its children with their counts.
            std::vector<displaylists::ChildEntry> below;
            m_structure->appendChildren(m_rows.back().item.get(), below);
            walkChildren(std::move(below), row, level + 1);
        }
    }
}

const OutlineFlatModel::Row* OutlineFlatModel::rowAt(int row) const
{
    if (row < 0 || row >= numberOfRows())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(row)];
}

std::shared_ptr<BaseListDisplayItem> OutlineFlatModel::itemAtRow(int row) const
{
    const Row* entry = rowAt(row);
    return entry ? entry->item : nullptr;
}

int OutlineFlatModel::rowForItem(const BaseListDisplayItem* item) const
{
    return m_rowOfItem.find(item);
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
    if (position < 0 || position >= numberOfRootRows())
        return -1;
    return m_rootRows[static_cast<std::size_t>(position)];
}

QModelIndex OutlineFlatModel::indexOfRow(int row) const
{
    return rowAt(row) ? createIndex(row, 0) : QModelIndex();
}

void OutlineFlatModel::watchRow(int row) const
{
    const Row* entry = rowAt(row);
    if (!entry || m_watched[static_cast<std::size_t>(row)])
        return;
    m_watched[static_cast<std::size_t>(row)] = true;
    DisplayItemChangeRelay::attach(m_relay, *entry->item);
}

void OutlineFlatModel::itemChanged(const BaseListDisplayItem* item)
{
    const QModelIndex index = indexOfRow(rowForItem(item));
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

void OutlineFlatModel::everyRowChanged()
{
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
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (!m_selectable || m_selectable(entry->item))
        result |= Qt::ItemIsSelectable;
    return result;
}

}  // namespace tdl::ui
