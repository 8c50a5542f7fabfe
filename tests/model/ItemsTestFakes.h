/*
 * Records what the model code asks of its collaborators, in public fields and counters that tests
 * read directly. ItemsWorld ties the parts together: its factory calls FakeConstructor, which
 * returns fakes and keeps every list proxy it has made, while two hand-driven queues decide when
 * deferred work runs. A list proxy caches its visible items until a change marks them stale. A
 * group shares one selection bag with the items filed into it.
 */
#pragma once

// Stand-ins for the content objects that live above the model (groups, list
// proxies, model info, remove lists), for the tests of the file items, the
// items factory and the flat category base.

#include "foundation/ManualExecutor.h"
#include "model/items/AppContentModelItemsFactory.h"
#include "model/items/ContentObjectsConstructor.h"
#include "model/items/FileItem.h"
#include "model/items/StoredModelInfoItem.h"
#include "support/SimpleTextService.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tdl::model::testing {

// Counts single removals, batches, rebuilds and comparator changes separately, so a test can tell
// one batched update from a loop of single ones.
class FakeListProxy final : public DisplayListModelProxyInterface, public DisplayContentProvider {
public:
    FakeListProxy(AppContentModelChangeCenter::Tracker trackerValue, bool ignoreSelectionOptionValue,
                  std::string kindValue)
        : tracker(std::move(trackerValue)), ignoreOption(ignoreSelectionOptionValue), kind(std::move(kindValue))
    {}
    void setListener(std::weak_ptr<DisplayListModelProxyListener> l) override { listener = std::move(l); }
    void setComparator(ListItemComparator c) override
    {
        visibleCache.reset();
        comparator = std::move(c);
        // Counts each call, even one that sets an equivalent comparator again.
        ++comparatorSets;
    }
    void setFilteringString(const std::string& f) override
    {
        visibleCache.reset();
        filter = f;
    }
    void setSelectionOption(SelectionFilterOption o) override
    {
        visibleCache.reset();
        option = o;
    }
    // Leaves the cache alone, because the divider affects neither which items pass the filter nor
    // their order.
    void setDivider(SectionsDividerKind d) override { divider = d; }
    bool isItemVisible(const ConvertibleToBaseListDisplayItem& item) const override
    {
        // An empty option makes match work without a selection filter, so for a proxy built with
        // ignoreOption the current option has no effect on visibility.
        return item.match(filter, ignoreOption ? std::nullopt : std::optional(option));
    }
    void addItem(ItemPtr item) override
    {
        visibleCache.reset();
        items.push_back(std::move(item));
    }
    void addItems(const std::vector<ItemPtr>& added) override
    {
        // Counts one batch per call, even for an empty list. Items already held are not weeded
        // out, so adding one twice lists it twice.
        ++addBatches;
        visibleCache.reset();
        items.insert(items.end(), added.begin(), added.end());
    }
    void removeItem(const ConvertibleToBaseListDisplayItem& item) override
    {
        ++singleRemovals;
        visibleCache.reset();
        // Compares addresses only and never reads the item here, so it does not matter if erasing
        // drops its last owner. The counter above goes up even when nothing matches.
        std::erase_if(items, [&](const ItemPtr& held) { return held.get() == &item; });
    }
    // One pass, as the real proxy does.
    void removeItems(const std::vector<ItemPtr>& removed) override
    {
        ++removeBatches;
        visibleCache.reset();
        // The addresses are gathered before anything is erased, so the call also works when it is
        // given this proxy's own items list.
        std::unordered_set<const ConvertibleToBaseListDisplayItem*> leaving;
        for (const ItemPtr& item : removed)
            leaving.insert(item.get());
        std::erase_if(items, [&](const ItemPtr& held) { return leaving.contains(held.get()); });
    }
    void removeAllItems() override
    {
        visibleCache.reset();
        items.clear();
    }
    // The items that pass the filter, stably sorted by the comparator. Kept
    // until something marks it stale, as the real proxy does: a selection
    // change shows only after setNeedsRebuild.
    std::vector<ItemPtr> visibleItems() const
    {
        // Hands out a copy, so callers can change the result without touching the cache.
        if (visibleCache)
            return *visibleCache;
        std::vector<ItemPtr> shown;
        for (const ItemPtr& item : items)
            if (isItemVisible(*item))
                shown.push_back(item);
        // The comparator is three-way: a negative result puts a before b. Items that compare equal
        // keep the order in which they were added, and so does the whole list while no comparator
        // is set.
        if (comparator)
            std::stable_sort(shown.begin(), shown.end(),
                             [&](const ItemPtr& a, const ItemPtr& b) { return comparator(*a, *b) < 0; });
        visibleCache = shown;
        return shown;
    }
    void forEachVisibleItem(const std::function<void(const ItemPtr&)>& visit) override
    {
        // Walks a copy of the visible items, so the visitor may add or remove items without
        // upsetting the loop; such changes show only on the next visit.
        for (const ItemPtr& item : visibleItems())
            visit(item);
    }
    // Fills the cache as a side effect when it is stale, just as listing the items does.
    std::size_t visibleCount() override { return visibleItems().size(); }
    void setNeedsRebuild() override
    {
        visibleCache.reset();
        ++rebuilds;
    }
    void notifyContentChanged() override { ++contentChanges; }
    SelectionFilterOption selectionOption() const override { return option; }
    bool ignoreSelectionOption() const override { return ignoreOption; }
    std::shared_ptr<DisplayListStructure> displayStructure() override { return structure; }
    void selectionChanged(SelectionBag&) override { ++selectionChanges; }
    void lastNotSelectedItemChanged(SelectionBag&) override {}
    void maxSelectionSizeChanged(SelectionBag&, std::int64_t) override {}
    std::any currentContent() override { return {}; }

    // Tells the listener, as the real proxy does when its shown items change.
    void itemsChanged()
    {
        // The listener is held weakly: once it is gone, or if none was set, the call does nothing.
        if (auto l = listener.lock())
            l->listProxyDidChange();
    }

    AppContentModelChangeCenter::Tracker tracker;
    bool ignoreOption;
    std::string kind;
    std::vector<ItemPtr> items;
    // Mutable because the const visibleItems fills it. No value means stale, while an empty vector
    // is a valid result that says nothing is visible.
    mutable std::optional<std::vector<ItemPtr>> visibleCache;
    int addBatches = 0;
    int singleRemovals = 0;
    int removeBatches = 0;
    int rebuilds = 0;
    int contentChanges = 0;
    std::weak_ptr<DisplayListModelProxyListener> listener;
    ListItemComparator comparator;
    int comparatorSets = 0;
    std::string filter;
    SelectionFilterOption option = SelectionFilterOption::all;
    SectionsDividerKind divider = SectionsDividerKind::none;
    int selectionChanges = 0;
    // Made once per proxy, so displayStructure returns the same object on each call and changes to
    // it persist.
    std::shared_ptr<DisplayListStructure> structure = std::make_shared<DisplayListStructure>();
};

class FakeGroup final : public GroupItemInterface {
public:
    FakeGroup(AppContentModelChangeCenter::Tracker trackerValue, std::shared_ptr<SelectionBag> bagValue,
              std::shared_ptr<DisplayListModelProxyInterface> proxyValue, GroupDateType dateTypeValue,
              GroupNameType nameTypeValue, bool sameNamesValue)
        : tracker(std::move(trackerValue)), bag(std::move(bagValue)), proxy(std::move(proxyValue)),
          dateType(dateTypeValue), nameType(nameTypeValue), sameNames(sameNamesValue)
    {}
    const std::shared_ptr<SelectionBag>& selectionBag() const override { return bag; }
    const std::shared_ptr<DisplayListModelProxyInterface>& listProxy() const override { return proxy; }
    void removeItem(FileItem& item) override
    {
        // Holds the item for the whole call, since the erase below may drop the group's owning
        // pointer. The item must already be owned by a shared_ptr, or shared_from_this throws.
        auto self = item.shared_from_this();
        bag->removeItemForSelect(self);
        std::erase(items, self);
        // Counts calls and not erased entries, so removing an item the group does not hold is
        // counted too.
        ++removals;
    }
    // Files the item into this group as a category model does.
    void add(const std::shared_ptr<FileItem>& item)
    {
        // Links the item to the bag, the bag to the item and the group to the item. The list proxy
        // is not touched, so a test that needs the item listed must add it there as well.
        item->setSelectionBag(bag);
        bag->addItemForSelect(item);
        items.push_back(item);
    }

    AppContentModelChangeCenter::Tracker tracker;
    std::shared_ptr<SelectionBag> bag;
    std::shared_ptr<DisplayListModelProxyInterface> proxy;
    GroupDateType dateType;
    GroupNameType nameType;
    bool sameNames;
    std::vector<std::shared_ptr<FileItem>> items;  // owned, as a group owns its items
    int removals = 0;
};

// Starts scanning with an impossible size, so a test sees what a reset wrote.
class FakeModelInfo final : public StoredModelInfoItem {
public:
    FakeModelInfo(AppContentModelChangeCenter::Tracker trackerValue, DisplayElement element)
        : StoredModelInfoItem(element), tracker(std::move(trackerValue))
    {
        setIsScanning(true);
        setSize(-1);
    }

    AppContentModelChangeCenter::Tracker tracker;
};

// A plain record of the arguments given to makeRemoveList, which fills the public fields right
// after construction.
class FakeRemoveList final : public StandardRemoveListInterface {
public:
    void setViewMode(int mode) override { m_viewMode = mode; }
    int viewMode() const override { return m_viewMode; }

    std::vector<std::shared_ptr<ItemConvertibleToRemoveListModelItem>> items;
    std::shared_ptr<SelectionBag> bag;
    std::shared_ptr<foundation::SerialExecutor> queue;
    // Only the number is kept; the tracker itself is a parameter of makeRemoveList and is released
    // when that call ends.
    std::int64_t trackerId = 0;

private:
    // Stays at -1 until setViewMode is called, which lets a test see whether a mode was ever set.
    int m_viewMode = -1;
};

// All proxy methods go through one private helper and differ in the kind string they pass. A test
// reads that string to learn which method the factory chose.
class FakeConstructor final : public ContentObjectsConstructor {
public:
    std::shared_ptr<DisplayListModelProxyInterface> makeDisplayListModelProxy(Tracker t, bool ignore) override
    {
        return proxy(std::move(t), ignore, "plain");
    }
    std::shared_ptr<DisplayListModelProxyInterface> makeFilesListProxy(Tracker t, bool ignore) override
    {
        return proxy(std::move(t), ignore, "files");
    }
    std::shared_ptr<DisplayListModelProxyInterface> makeSameNamesListProxy(Tracker t, bool, bool ignore) override
    {
        // The unnamed middle flag is dropped, so a test cannot see its value through the proxy.
        return proxy(std::move(t), ignore, "sameNames");
    }
    std::shared_ptr<DisplayListModelProxyInterface> makeDuplicatesGroupsProxy(Tracker t, bool ignore) override
    {
        return proxy(std::move(t), ignore, "duplicatesGroups");
    }
    std::shared_ptr<DisplayListModelProxyInterface> makeSameNamesGroupsProxy(Tracker t, bool ignore) override
    {
        return proxy(std::move(t), ignore, "sameNamesGroups");
    }
    std::shared_ptr<GroupItemInterface> makeGroupItem(Tracker t, std::shared_ptr<SelectionBag> bag,
                                                      std::shared_ptr<DisplayListModelProxyInterface> p,
                                                      GroupDateType d, GroupNameType n) override
    {
        return std::make_shared<FakeGroup>(std::move(t), std::move(bag), std::move(p), d, n, false);
    }
    std::shared_ptr<GroupItemInterface> makeSameNamesGroupItem(
        Tracker t, std::shared_ptr<SelectionBag> bag, std::shared_ptr<DisplayListModelProxyInterface> p) override
    {
        // This call receives no date or name type, so fixed ones are filled in; the final true is
        // what marks the group as a same-names group.
        return std::make_shared<FakeGroup>(std::move(t), std::move(bag), std::move(p), GroupDateType::lastModification,
                                           GroupNameType::fileName, true);
    }
    std::shared_ptr<ModelInfoItemInterface> makeModelInfoItem(Tracker t, DisplayElement e) override
    {
        return std::make_shared<FakeModelInfo>(std::move(t), e);
    }
    std::shared_ptr<StandardRemoveListInterface> makeRemoveList(
        Tracker t, std::vector<std::shared_ptr<ItemConvertibleToRemoveListModelItem>> items,
        std::shared_ptr<SelectionBag> bag, std::shared_ptr<foundation::SerialExecutor> queue) override
    {
        auto list = std::make_shared<FakeRemoveList>();
        list->items = std::move(items);
        list->bag = std::move(bag);
        list->queue = std::move(queue);
        list->trackerId = t.id().value;
        return list;
    }

    // Holds the proxies strongly in order of creation. The newest is at the back, and each lives
    // at least as long as this constructor object unless a test clears the list.
    std::vector<std::shared_ptr<FakeListProxy>> proxies;

private:
    std::shared_ptr<FakeListProxy> proxy(Tracker t, bool ignore, std::string kind)
    {
        auto p = std::make_shared<FakeListProxy>(std::move(t), ignore, std::move(kind));
        // Registering needs the shared_ptr that owns the proxy, so it cannot be done in the
        // proxy's constructor. It goes through p->tracker because t was moved from on the line
        // before.
        p->tracker.registerContentProvider(p);
        proxies.push_back(p);
        return p;
    }
};

// Kinds by extension, enough to see that the factory asks.
class FakeFileTypes final : public FileTypeCalculator {
public:
    FileType calculateFilePathType(const std::string& path) const override
    {
        // The match is case-sensitive and looks only at the end of the path: "a.jpg" is an image,
        // but "a.JPG" falls through to other.
        if (path.ends_with(".jpg"))
            return FileType::image;
        if (path.ends_with(".zip"))
            return FileType::archieve;
        return FileType::other;
    }
};

// A change center with a manual main queue, and a factory over the fakes.
struct ItemsWorld {
    // Members are initialised in the order they are declared, and later ones use earlier ones: the
    // center takes mainQueue, and the factory takes the center, modelQueue and the constructor.
    // Keep that order when adding members.
    std::shared_ptr<foundation::ManualExecutor> mainQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<foundation::ManualExecutor> modelQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<AppContentModelChangeCenter> center = std::make_shared<AppContentModelChangeCenter>(mainQueue);
    std::shared_ptr<FakeConstructor> constructor = std::make_shared<FakeConstructor>();
    std::shared_ptr<AppContentModelItemsFactory> factory = std::make_shared<AppContentModelItemsFactory>(
        center, modelQueue, constructor, std::make_shared<FakeFileTypes>(),
        std::make_shared<const testsupport::SimpleTextService>());

    // Pending deliveries hold the center, which holds the queues: run them so
    // the world is freed whole.
    ~ItemsWorld()
    {
        // The model queue runs first, so that whatever its work posts to the main queue is still
        // run by the next line.
        modelQueue->advanceBy(std::chrono::seconds(1));
        mainQueue->advanceBy(std::chrono::seconds(1));
    }

    std::shared_ptr<FakeGroup> makeGroup(const std::shared_ptr<SelectionBag>& parent = nullptr)
    {
        // The unchecked cast holds because both group methods of FakeConstructor return a
        // FakeGroup. Without a parent bag, the group gets a fresh bag of its own from the factory.
        return std::static_pointer_cast<FakeGroup>(
            factory->makeFileListGroupItem(parent ? parent : factory->makeSelectionBag()));
    }
};

}  // namespace tdl::model::testing
