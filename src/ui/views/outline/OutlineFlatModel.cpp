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
    const std::size_t previous = m_rows.size();
    m_rows = {};
    m_rootRows.clear();
    m_rowOfItem.clear(previous);
    if (m_structure) {
        m_rows.reserve(previous);
        walkChildren(nullptr, -1, 0);
    }
    m_watched.assign(m_rows.size(), false);
}

void OutlineFlatModel::walkChildren(const BaseListDisplayItem* parent, int parentRow, int level)
{
    // One read per parent: the structure answers all its children with their counts.
    std::vector<displaylists::ChildEntry> children;
    m_structure->appendChildren(parent, children);
    if (parentRow < 0)
        m_rootRows.reserve(children.size());
    else
        m_rows[static_cast<std::size_t>(parentRow)].childCount = static_cast<int>(children.size());
    for (auto& child : children) {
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
        if (walkInto)
            walkChildren(m_rows.back().item.get(), row, level + 1);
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
