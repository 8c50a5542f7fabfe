#include "ui/views/outline/OutlineFlatModel.h"

#include "displaylists/items/UnknownBaseListDisplayItem.h"
#include "ui/views/outline/DisplayItemChangeRelay.h"

#include <algorithm>
#include <cstdint>

namespace tdl::ui {

using displaylists::BaseListDisplayItem;

namespace {

// A structure nested deeper than this is cut off: no list of the application
// comes near it, and a structure that answers an item as its own descendant
// must not walk forever.
constexpr int kMaxLevel = 64;

}  // namespace

void OutlineFlatModel::RowIndex::clear(std::size_t expected)
{
    std::size_t capacity = 16;
    while (capacity < expected * 2)
        capacity *= 2;
    m_slots.assign(capacity, Slot{});
    m_used = 0;
}

std::size_t OutlineFlatModel::RowIndex::slotOf(const BaseListDisplayItem* item) const
{
    // Items are heap objects: the low bits carry nothing; Fibonacci hashing
    // spreads the rest over the table.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item) >> 4);
    return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull) & (m_slots.size() - 1);
}

void OutlineFlatModel::RowIndex::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.size() * 2, Slot{});
    m_used = 0;
    for (const Slot& slot : old)
        if (slot.item)
            insert(slot.item, slot.row);
}

bool OutlineFlatModel::RowIndex::insert(const BaseListDisplayItem* item, int row)
{
    if (m_slots.empty())
        clear(0);
    if ((m_used + 1) * 2 > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = slotOf(item);; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.item == item)
            return false;
        if (!slot.item) {
            slot = {item, row};
            ++m_used;
            return true;
        }
    }
}

int OutlineFlatModel::RowIndex::find(const BaseListDisplayItem* item) const
{
    if (m_slots.empty() || !item)
        return -1;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = slotOf(item);; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.item == item)
            return slot.row;
        if (!slot.item)
            return -1;
    }
}

OutlineFlatModel::OutlineFlatModel(QObject* parent)
    : QAbstractItemModel(parent),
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
    // The last walk's rows stay alive until this one ends, so an item found
    // in its table is that same item, which holds the relay already.
    const std::vector<Row> previous = std::move(m_rows);
    const RowIndex previousIndex = std::move(m_rowOfItem);
    const std::size_t previousRows = previous.size();
    m_rows = {};
    m_rootChildren.clear();
    m_childTable.clear();
    if (!m_structure) {
        m_rowOfItem.clear(0);
        return;
    }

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
    m_rows.reserve(std::max(rootCount, previousRows));
    m_rowOfItem.clear(std::max(rootCount, previousRows));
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
        const bool seen = !m_rowOfItem.insert(next.item.get(), row);
        std::size_t count = 0;
        if (!seen && next.level + 1 < kMaxLevel)
            count = m_structure->numberOfChildren(next.item.get());
        Row entry;
        entry.item = std::move(next.item);
        entry.parent = next.parent;
        entry.level = next.level;
        entry.indexInParent = next.indexInParent;
        entry.firstChild = static_cast<int>(m_childTable.size());
        entry.childCount = static_cast<int>(count);
        m_childTable.resize(m_childTable.size() + count, -1);
        if (previousIndex.find(entry.item.get()) < 0)
            DisplayItemChangeRelay::attach(m_relay, *entry.item);
        const BaseListDisplayItem* parentItem = entry.item.get();
        m_rows.push_back(std::move(entry));
        childrenOf(parentItem, count, row, next.level + 1, stack);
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

void OutlineFlatModel::everyRowChanged()
{
    if (numberOfRootRows() > 0)
        Q_EMIT dataChanged(index(0, 0), index(numberOfRootRows() - 1, 0));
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
    // Leaves say so: the view then neither asks to expand them nor keeps a
    // persistent index for each.
    Qt::ItemFlags result = Qt::ItemIsEnabled;
    if (entry->childCount == 0)
        result |= Qt::ItemNeverHasChildren;
    if (!m_selectable || m_selectable(entry->item))
        result |= Qt::ItemIsSelectable;
    return result;
}

}  // namespace tdl::ui
