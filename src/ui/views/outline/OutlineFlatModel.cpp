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
    m_rows = {};
    m_rootChildren.clear();
    m_childTable.clear();
    m_rowOfItem.clear(previous.size());
    if (!m_structure)
        return;
    m_rows.reserve(previous.size());
    walkChildren(nullptr, -1, 0, previousIndex);
}

void OutlineFlatModel::walkChildren(const BaseListDisplayItem* parent, int parentRow, int level,
                                    const RowIndex& previousIndex)
{
    // One read per parent: the structure answers all its children with their counts.
    std::vector<displaylists::ChildEntry> children;
    m_structure->appendChildren(parent, children);
    const int count = static_cast<int>(children.size());
    int* slots = nullptr;
    if (parentRow < 0) {
        m_rootChildren.assign(children.size(), -1);
        slots = m_rootChildren.data();
    } else {
        Row& parentEntry = m_rows[static_cast<std::size_t>(parentRow)];
        parentEntry.firstChild = static_cast<int>(m_childTable.size());
        parentEntry.childCount = count;
        m_childTable.resize(m_childTable.size() + children.size(), -1);
        slots = m_childTable.data() + parentEntry.firstChild;
    }
    for (int index = 0; index < count; ++index) {
        auto& child = children[static_cast<std::size_t>(index)];
        if (!child.item) {
            child.item = std::make_shared<displaylists::UnknownBaseListDisplayItem>();
            child.childCount = 0;
        }
        const int row = static_cast<int>(m_rows.size());
        slots[index] = row;
        // An item met a second time (a structure that repeats it) gets its
        // row but is not walked into again.
        const bool seen = !m_rowOfItem.insert(child.item.get(), row);
        const bool walkInto = !seen && child.childCount > 0 && level + 1 < kMaxLevel;
        if (previousIndex.find(child.item.get()) < 0)
            DisplayItemChangeRelay::attach(m_relay, *child.item);
        Row entry;
        entry.item = std::move(child.item);
        entry.parent = parentRow;
        entry.level = level;
        entry.indexInParent = index;
        m_rows.push_back(std::move(entry));
        if (walkInto) {
            walkChildren(m_rows.back().item.get(), row, level + 1, previousIndex);
            // The child table may have moved: find this parent's slots again.
            slots = parentRow < 0 ? m_rootChildren.data()
                                  : m_childTable.data() + m_rows[static_cast<std::size_t>(parentRow)].firstChild;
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
