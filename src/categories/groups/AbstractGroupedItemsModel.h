#pragma once

// The base of the categories made of groups (duplicates, same names, photo
// sessions), over a group type T that is an AbstractGroupItem. It owns the
// set of groups, the list proxy that shows them filtered, sorted and
// sectioned, the category's main bag, the model info, the sort option
// (persisted under the subclass's key) and the last remove list. Subclasses
// build and drop groups with the group operations and override the hooks.
//
// The search text, the selected-files view, select all and deselect all act
// on the groups the list shows, never on hidden ones.
//
// No lock: requests run on the model queue, group builds on the category
// operation queue, one at a time; the groups proxy locks itself.

#include "categories/common/IdentityOrderedSet.h"
#include "categories/groups/AbstractGroupItem.h"
#include "foundation/AsciiText.h"
#include "model/app/AppCommonSortOption.h"
#include "model/app/AppCommonSubModel.h"
#include "model/items/AppContentModelItemsFactory.h"
#include "model/items/DisplayListModelProxyListener.h"
#include "platform/api/CaseInsensitiveText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tdl::categories {

template <typename T> class AbstractGroupedItemsModel : public model::AppCommonSubModel {
public:
    using GroupPtr = std::shared_ptr<T>;

    static constexpr const char* kDefaultSortOptionKey = "AbstractGroupedItemsModel";

    // `proxy` lists the groups; `element` is the category.
    AbstractGroupedItemsModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                              std::shared_ptr<model::DisplayListModelProxyInterface> proxy,
                              model::DisplayElement element, std::string sortOptionKey = kDefaultSortOptionKey)
        : m_factory(std::move(factory)), m_modelInfo(m_factory->makeModelInfoItem(element)),
          m_mainSelectionBag(m_factory->makeSelectionBag()), m_displayListProxy(std::move(proxy)),
          m_sortOptionKey(std::move(sortOptionKey)), m_proxyListener(std::make_shared<ProxyListener>(*this))
    {
        m_displayListProxy->setListener(m_proxyListener);
        applySortOption();
    }
    ~AbstractGroupedItemsModel() override = default;
    AbstractGroupedItemsModel(const AbstractGroupedItemsModel&) = delete;
    AbstractGroupedItemsModel& operator=(const AbstractGroupedItemsModel&) = delete;

    // ---- AppCommonSubModel
    // The model's own category (the model info's).
    model::DisplayElement element() const override { return m_modelInfo->element(); }

    void reset(bool scanningEnabled) override
    {
        setFilteringString({});
        setSelectionOption(model::SelectionFilterOption::all);
        m_modelInfo->setIsScanningEnable(scanningEnabled);
        m_modelInfo->setIsScanning(scanningEnabled);
        m_modelInfo->setSize(0);
        m_mainSelectionBag = m_factory->makeSelectionBag();
        m_mainSelectionBag->listeners().add(m_modelInfo);
        m_mainSelectionBag->listeners().add(m_displayListProxy);
    }
    std::shared_ptr<model::SelectionBag> selectionBag() override { return m_mainSelectionBag; }
    std::shared_ptr<model::DisplayListStructure> displayStructure() override
    {
        return m_displayListProxy->displayStructure();
    }
    // Only the selected files that a listed group still holds: a file that has
    // left its group (or whose group has gone) is shown nowhere, so it must
    // not be removed either. Null when a selected file cannot be listed.
    std::shared_ptr<model::StandardRemoveListInterface> makeRemoveList() override
    {
        m_removeList = nullptr;
        const auto selected = m_mainSelectionBag->selectedItems<model::SelectionBagItem>();
        std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>> items;
        for (const model::SelectionBag::ItemPtr& item : *selected) {
            const auto group = T::groupOfItem(item);
            if (!group || !m_groups.contains(*group) || !group->holdsItem(*item))
                continue;
            auto removable = std::dynamic_pointer_cast<model::ItemConvertibleToRemoveListModelItem>(item);
            if (!removable)
                return nullptr;
            items.push_back(std::move(removable));
        }
        m_removeList = m_factory->makeRemoveList(std::move(items), m_mainSelectionBag);
        return m_removeList;
    }
    std::shared_ptr<model::DisplayListModelProxyInterface> listProxy() override { return m_displayListProxy; }
    std::shared_ptr<model::StandardRemoveListInterface> updateRemoveList(int viewMode) override
    {
        if (!m_removeList)
            return nullptr;
        m_removeList->setViewMode(viewMode);
        return m_removeList;
    }
    model::AppCommonSortOption sortOption() const override
    {
        if (!m_cachedSortOption)
            m_cachedSortOption = model::loadAppCommonSortOption(m_sortOptionKey);
        return *m_cachedSortOption;
    }
    // Persists the option at once under the model's key and re-sorts.
    void setSortOption(model::AppCommonSortOption option) override
    {
        m_cachedSortOption = option;
        model::saveAppCommonSortOption(option, m_sortOptionKey);
        applySortOption();
    }
    model::SelectionFilterOption selectionOption() const override { return m_selectionOption; }
    void setSelectionOption(model::SelectionFilterOption option) override
    {
        m_selectionOption = option;
        for (const GroupPtr& group : m_groups)
            group->listProxy()->setSelectionOption(option);
        m_displayListProxy->setSelectionOption(option);
        updateVisibleBag();
    }
    const std::string& filteringString() const override { return m_filteringString; }
    void setFilteringString(std::string filter) override
    {
        m_filteringString = std::move(filter);
        applyFilter();
    }
    std::shared_ptr<model::ModelInfoItemInterface> modelInfo() override { return m_modelInfo; }
    // Only files of groups the list shows.
    void deselectAll() override { m_mainSelectionBag->deselectAll(visibleGroupTest()); }
    void selectAll() override { m_mainSelectionBag->selectAll(visibleGroupTest()); }
    void autoSelect() override {}
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>&,
                        const std::shared_ptr<foundation::BlockOperation>&,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>&) override
    {}

    // ---- groups
    const IdentityOrderedSet<T>& groups() const { return m_groups; }
    void addGroups(const std::vector<GroupPtr>& groups)
    {
        std::vector<model::DisplayListModelProxyInterface::ItemPtr> listed;
        listed.reserve(groups.size());
        for (const GroupPtr& group : groups)
            if (m_groups.insert(group))
                listed.push_back(group);
        m_displayListProxy->addItems(listed);
    }
    void addGroup(const GroupPtr& group)
    {
        if (m_groups.insert(group))
            m_displayListProxy->addItem(group);
    }
    // The groups' files are deselected and leave the bags' selectable items:
    // they leave the category while they stay on disk.
    void removeGroups(const std::vector<GroupPtr>& groups)
    {
        for (const GroupPtr& group : groups) {
            m_groups.erase(*group);
            // One by one, not deselectAll: that would end a batch update the caller runs.
            const auto selected = group->selectionBag()->template selectedItems<model::SelectionBagItem>();
            for (const auto& item : *selected)
                item->deselect();
            group->removeItemsFromSelectionBag();
        }
        m_displayListProxy->removeItems(
            std::vector<model::DisplayListModelProxyInterface::ItemPtr>(groups.begin(), groups.end()));
    }
    // The group's bag is left as it is.
    void removeGroup(const T& group)
    {
        if (m_groups.erase(group))
            m_displayListProxy->removeItem(group);
    }
    virtual void removeAllGroups()
    {
        m_groups.clear();
        m_displayListProxy->removeAllItems();
    }
    void forEachGroup(const std::function<void(const GroupPtr&)>& visit) const
    {
        for (const GroupPtr& group : m_groups)
            visit(group);
    }
    // The groups the list's filter lets through, in set order.
    void forEachVisibleGroup(const std::function<void(const GroupPtr&)>& visit) const
    {
        for (const GroupPtr& group : m_groups)
            if (m_displayListProxy->isItemVisible(*group))
                visit(group);
    }
    virtual GroupPtr makeGroup() { return nullptr; }
    const std::string& sortOptionKey() const { return m_sortOptionKey; }
    const std::shared_ptr<model::StandardRemoveListInterface>& removeList() const { return m_removeList; }

protected:
    const std::shared_ptr<model::AppContentModelItemsFactory>& factory() const { return m_factory; }

    virtual void applyFilter()
    {
        m_displayListProxy->setFilteringString(foundation::lowerAscii(m_filteringString));
        updateVisibleBag();
    }
    // The groups list's shown items changed.
    virtual void proxySelectionChanged() { updateVisibleBag(); }
    // The main bag's visible bag: the files of the groups the list shows.
    virtual void updateVisibleBag()
    {
        auto visible = m_factory->makeSelectionBag();
        m_displayListProxy->forEachVisibleItem([&](const model::DisplayListModelProxyInterface::ItemPtr& item) {
            if (const auto* group = dynamic_cast<const T*>(item.get()))
                group->selectionBag()->copyItems(*visible, {});
        });
        m_mainSelectionBag->setVisibleBag(std::move(visible));
    }
    virtual void applyComparator() { m_displayListProxy->setComparator(T::comparator(sortOption())); }
    virtual void applySortOption()
    {
        const model::AppCommonSortOption option = sortOption();
        m_displayListProxy->setDivider(model::sectionsDividerKindFor(option));
        m_displayListProxy->setComparator(T::comparator(option));
    }

private:
    // The proxy holds its listener weakly; this one forwards to the model,
    // which owns it, so it never outlives the model.
    class ProxyListener final : public model::DisplayListModelProxyListener {
    public:
        explicit ProxyListener(AbstractGroupedItemsModel& owner) : m_owner(owner) {}
        void listProxyDidChange() override { m_owner.proxySelectionChanged(); }

    private:
        AbstractGroupedItemsModel& m_owner;
    };

    model::SelectionBag::ItemTest visibleGroupTest() const
    {
        std::shared_ptr<model::DisplayListModelProxyInterface> proxy = m_displayListProxy;
        return [proxy](const model::SelectionBag::ItemPtr& item) {
            const auto group = T::groupOfItem(item);
            return group && proxy->isItemVisible(*group);
        };
    }

    model::SelectionFilterOption m_selectionOption = model::SelectionFilterOption::all;
    std::string m_filteringString;
    std::shared_ptr<model::AppContentModelItemsFactory> m_factory;
    std::shared_ptr<model::ModelInfoItemInterface> m_modelInfo;
    std::shared_ptr<model::SelectionBag> m_mainSelectionBag;
    std::shared_ptr<model::DisplayListModelProxyInterface> m_displayListProxy;
    IdentityOrderedSet<T> m_groups;
    std::shared_ptr<model::StandardRemoveListInterface> m_removeList;
    mutable std::optional<model::AppCommonSortOption> m_cachedSortOption;
    std::string m_sortOptionKey;
    std::shared_ptr<ProxyListener> m_proxyListener;
};

}  // namespace tdl::categories
