#pragma once

#include "displaylists/info/GeneralInfoDisplayItemImpl.h"
#include "filetree/tree/FileSystemItem.h"
#include "model/changes/FileTreeChangeCenter.h"
#include "model/items/AppContentModelItemsFactory.h"

#include <mutex>
#include <unordered_map>

namespace tdl::displaylists {

// The application's total: the logical sizes of the distinct scanned items
// handed to it, each counted once, an item leaving the total when it leaves
// the tree. Any thread (one lock guards the set and the total).
class GeneralInfoCalculator final : public model::DisplayContentProvider,
                                    public model::FileTreeChangeObserver,
                                    public std::enable_shared_from_this<GeneralInfoCalculator> {
public:
    // Registers as the provider of the tracker's id.
    static std::shared_ptr<GeneralInfoCalculator> create(std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter,
                                                         Tracker tracker);
    ~GeneralInfoCalculator() override { m_tracker.unregisterContentProvider(); }

    std::int64_t totalSize() const;
    void reset();
    void add(const filetree::FileSystemItemPtr& item);
    void remove(const filetree::FileSystemItem& item);
    std::shared_ptr<GeneralInfoDisplayItemImpl> makeDisplayItem();

    // ---- DisplayContentProvider: a GeneralInfoContent.
    std::any currentContent() override { return GeneralInfoContent{totalSize()}; }
    // ---- FileTreeChangeObserver
    void treeItemDescendantRemoved(filetree::FileSystemItem&) override {}
    void treeItemRemoved(filetree::FileSystemItem& item) override { remove(item); }

private:
    GeneralInfoCalculator(std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter, Tracker tracker)
        : m_treeChangeCenter(std::move(treeChangeCenter)), m_tracker(std::move(tracker))
    {}

    const std::shared_ptr<model::FileTreeChangeCenter> m_treeChangeCenter;
    const Tracker m_tracker;
    mutable std::mutex m_lock;
    // Each item's size as counted, and this calculator's entry in the tree change center.
    struct Counted {
        filetree::FileSystemItemPtr item;
        std::int64_t size = 0;
        model::FileTreeChangeCenter::Registration registration;
    };
    std::unordered_map<const filetree::FileSystemItem*, Counted> m_items;
    std::int64_t m_totalSize = 0;
};

// The application's one total calculator, over the factory's tree change center.
std::shared_ptr<GeneralInfoCalculator> makeGeneralInfoCalculator(model::AppContentModelItemsFactory& factory);

}  // namespace tdl::displaylists
