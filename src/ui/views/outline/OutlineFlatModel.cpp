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

OutlineFlatModel::OutlineFlatModel(QObject* parent) : QAbstractItemModel(parent)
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
    m_rows.clear();
    m_rootChildren.clear();
    m_childTable.clear();
    m_rowOfItem.clear();
    // A new relay per walk: the items of the old walk hold the old one weakly,
    // and it is gone now, so they no longer reach this model.
    m_relay = std::make_shared<DisplayItemChangeRelay>([this](const BaseListDisplayItem* item) { itemChanged(item); });
    if (!m_structure)
        return;

    struct Pending {
        std::shared_ptr<BaseListDisplayItem> item;
        int parent;
        int level;
        int indexInParent;
    };
    auto childrenOf = [this](const BaseListDisplayItem* parent, std::size_t count, int parentRow, int level,
                             std::vector<Pending>& stack) {
        for (std::size_t i = count; i-- > 0;) {
            auto child = m_structure->child(static_cast<std::ptrdiff_t>(i), parent);
            if (!child)
                child = std::make_shared<displaylists::UnknownBaseListDisplayItem>();
            stack.push_back({std::move(child), parentRow, level, static_cast<int>(i)});
        }
    };

    std::vector<Pending> stack;
    const std::size_t rootCount = m_structure->numberOfChildren(nullptr);
    m_rootChildren.assign(rootCount, -1);
    m_rows.reserve(rootCount);
    m_rowOfItem.reserve(rootCount);
    childrenOf(nullptr, rootCount, -1, 0, stack);
    while (!stack.empty()) {
        Pending next = std::move(stack.back());
        stack.pop_back();
        const int row = static_cast<int>(m_rows.size());
        if (next.parent < 0)
            m_rootChildren[static_cast<std::size_t>(next.indexInParent)] = row;
        else
            m_childTable[static_cast<std::size_t>(m_rows[static_cast<std::size_t>(next.parent)].firstChild +
                                                  next.indexInParent)] = row;
        // An item met a second time (a structure that repeats it) gets its
        // row but is not walked into again.
        const bool seen = !m_rowOfItem.emplace(next.item.get(), row).second;
        std::size_t count = 0;
        if (!seen && next.level + 1 < kMaxLevel)
            count = m_structure->numberOfChildren(next.item.get());
        Row entry;
        entry.item = next.item;
        entry.parent = next.parent;
        entry.level = next.level;
        entry.indexInParent = next.indexInParent;
        entry.firstChild = static_cast<int>(m_childTable.size());
        entry.childCount = static_cast<int>(count);
        m_childTable.resize(m_childTable.size() + count, -1);
        DisplayItemChangeRelay::attach(m_relay, *next.item);
        m_rows.push_back(std::move(entry));
        childrenOf(next.item.get(), count, row, next.level + 1, stack);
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
    if (!item)
        return -1;
    auto found = m_rowOfItem.find(item);
    return found == m_rowOfItem.end() ? -1 : found->second;
}

int OutlineFlatModel::numberOfChildren(const BaseListDisplayItem* parent) const
{
    if (!parent)
        return numberOfRootRows();
    const Row* entry = rowAt(rowForItem(parent));
    return entry ? entry->childCount : 0;
}

QModelIndex OutlineFlatModel::indexOfRow(int row) const
{
    const Row* entry = rowAt(row);
    if (!entry)
        return {};
    return createIndex(entry->indexInParent, 0, static_cast<quintptr>(row));
}

void OutlineFlatModel::itemChanged(const BaseListDisplayItem* item)
{
    const QModelIndex index = indexOfRow(rowForItem(item));
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

QModelIndex OutlineFlatModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        if (row >= numberOfRootRows())
            return {};
        return createIndex(row, 0, static_cast<quintptr>(m_rootChildren[static_cast<std::size_t>(row)]));
    }
    const Row* entry = rowAt(rowOfIndex(parent));
    if (!entry || row >= entry->childCount)
        return {};
    return createIndex(row, 0, static_cast<quintptr>(m_childTable[static_cast<std::size_t>(entry->firstChild + row)]));
}

QModelIndex OutlineFlatModel::parent(const QModelIndex& child) const
{
    const Row* entry = rowAt(rowOfIndex(child));
    if (!entry || entry->parent < 0)
        return {};
    return indexOfRow(entry->parent);
}

int OutlineFlatModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return numberOfRootRows();
    const Row* entry = rowAt(rowOfIndex(parent));
    return entry ? entry->childCount : 0;
}

int OutlineFlatModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool OutlineFlatModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant OutlineFlatModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const Row* entry = rowAt(rowOfIndex(index));
    if (!entry || !m_text)
        return {};
    return m_text(entry->item);
}

Qt::ItemFlags OutlineFlatModel::flags(const QModelIndex& index) const
{
    const Row* entry = rowAt(rowOfIndex(index));
    if (!entry)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled;
    if (!m_selectable || m_selectable(entry->item))
        result |= Qt::ItemIsSelectable;
    return result;
}

}  // namespace tdl::ui
