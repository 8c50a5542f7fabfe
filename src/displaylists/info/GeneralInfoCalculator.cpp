/*
 * Keeps a running total of item sizes in a map keyed by item address, and observes the tree so
 * that a removed item takes its size with it. Changes to the map and the total happen together
 * under m_lock, while the tracker is notified after it is released, because currentContent takes
 * the same lock.
 */
#include "displaylists/info/GeneralInfoCalculator.h"

namespace tdl::displaylists {

std::shared_ptr<GeneralInfoCalculator> GeneralInfoCalculator::create(
    std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter, Tracker tracker)
{
    auto calculator =
        std::shared_ptr<GeneralInfoCalculator>(new GeneralInfoCalculator(std::move(treeChangeCenter), std::move(tracker)));
    // Done after construction, since registering needs the shared_ptr that owns the calculator.
    calculator->m_tracker.registerContentProvider(calculator);
    return calculator;
}

std::int64_t GeneralInfoCalculator::totalSize() const
{
    std::lock_guard lock(m_lock);
    return m_totalSize;
}

void GeneralInfoCalculator::reset()
{
    decltype(m_items) dropped;  // registrations are released outside the lock
    {
        std::lock_guard lock(m_lock);
        dropped.swap(m_items);
        m_totalSize = 0;
    }
    m_tracker.contentChanged();
}

void GeneralInfoCalculator::add(const filetree::FileSystemItemPtr& item)
{
    if (!item)
        return;
    {
        std::lock_guard lock(m_lock);
        // A repeated item changes nothing. The entry holds the item, so its address cannot be
        // reused while it is a key.
        if (m_items.contains(item.get()))
            return;
        m_items.emplace(item.get(), Counted{item, item->logicalSize(), {}});
        m_totalSize += item->logicalSize();
    }
    m_tracker.contentChanged();
    // Registered outside the lock: the center may call remove() at once.
    auto registration = m_treeChangeCenter->addObserver(shared_from_this(), item);
    std::lock_guard lock(m_lock);
    // If the item was removed in the meantime there is no entry, and the registration is released
    // on return.
    if (auto found = m_items.find(item.get()); found != m_items.end())
        found->second.registration = std::move(registration);
}

void GeneralInfoCalculator::remove(const filetree::FileSystemItem& item)
{
    // Declared outside the locked block so the item and its registration are released after
    // unlocking.
    Counted dropped;
    {
        std::lock_guard lock(m_lock);
        auto found = m_items.find(&item);
        if (found == m_items.end())
            return;
        // Subtracts the size recorded by add, so a file that has since grown from 100 to 150 bytes
        // takes off 100.
        m_totalSize -= found->second.size;
        dropped = std::move(found->second);
        m_items.erase(found);
    }
    m_tracker.contentChanged();
}

std::shared_ptr<GeneralInfoDisplayItemImpl> GeneralInfoCalculator::makeDisplayItem()
{
    return GeneralInfoDisplayItemImpl::create(m_tracker, GeneralInfoContent{totalSize()});
}

std::shared_ptr<GeneralInfoCalculator> makeGeneralInfoCalculator(model::AppContentModelItemsFactory& factory)
{
    return GeneralInfoCalculator::create(factory.treeChangeCenter(), factory.makeTracker());
}

}  // namespace tdl::displaylists
