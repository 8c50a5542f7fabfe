#pragma once

// The base of the four flat categories (biggest files, downloads, installer
// packages, screenshots). A flat category shows one list of files: the base
// keeps it as one main group whose list proxy filters, sorts and sections the
// file items and whose bag holds the selection.
//
// Each concrete model passes its own class name as the settings key of its
// sort option ("BiggestModel", "DownloadsModel", "InstallerPackagesModel",
// "RemoveScreenshotsModel"): the option is read from it at construction and
// written to it whenever it is set.
//
// Model queue only (takeScanResult: the category operation).

#include "model/app/AppCommonSubModel.h"
#include "model/items/AppContentModelItemsFactory.h"
#include "model/items/DisplayListModelProxyListener.h"
#include "model/items/GroupItemInterface.h"

#include <memory>
#include <string>

namespace tdl::model {

class SettingsModel;

class AppCommonSubModelAbstract : public AppCommonSubModel {
public:
    // The key of the base itself (its element is `downloads`).
    static constexpr const char* kDefaultSortOptionKey = "DownloadsModel";

    AppCommonSubModelAbstract(std::shared_ptr<AppContentModelItemsFactory> factory,
                              std::shared_ptr<SettingsModel> settingsModel,
                              std::string sortOptionKey = kDefaultSortOptionKey);
    ~AppCommonSubModelAbstract() override;
    AppCommonSubModelAbstract(const AppCommonSubModelAbstract&) = delete;
    AppCommonSubModelAbstract& operator=(const AppCommonSubModelAbstract&) = delete;

    DisplayElement element() const override { return DisplayElement::downloads; }
    // Made on first use for element().
    std::shared_ptr<ModelInfoItemInterface> modelInfo() override;

    AppCommonSortOption sortOption() const override { return m_sortOption; }
    // Stores the option under the model's key and re-sorts the list.
    void setSortOption(AppCommonSortOption option) override;
    SelectionFilterOption selectionOption() const override { return m_selectionOption; }
    void setSelectionOption(SelectionFilterOption option) override;
    const std::string& filteringString() const override { return m_filteringString; }
    void setFilteringString(std::string filter) override;
    const std::shared_ptr<GroupItemInterface>& mainGroup() const { return m_mainGroup; }
    void setMainGroup(std::shared_ptr<GroupItemInterface> group);
    const std::string& sortOptionKey() const { return m_sortOptionKey; }

    void autoSelect() override {}
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>&,
                        const std::shared_ptr<foundation::BlockOperation>&,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>&) override
    {}
    // Both act only on the file items the current filter and search text show.
    void deselectAll() override;
    void selectAll() override;
    void reset(bool scanningEnabled) override;
    std::shared_ptr<SelectionBag> selectionBag() override { return m_mainGroup->selectionBag(); }
    std::shared_ptr<DisplayListStructure> displayStructure() override { return m_mainGroup->displayStructure(); }
    const std::shared_ptr<StandardRemoveListInterface>& removeList() const { return m_removeList; }
    std::shared_ptr<StandardRemoveListInterface> makeRemoveList() override;
    std::shared_ptr<StandardRemoveListInterface> updateRemoveList(int viewMode) override;
    std::shared_ptr<DisplayListModelProxyInterface> listProxy() override { return m_mainGroup->listProxy(); }

protected:
    const std::shared_ptr<AppContentModelItemsFactory>& factory() const { return m_factory; }
    const std::shared_ptr<SettingsModel>& settingsModel() const { return m_settingsModel; }

    void applyFilter();
    void applyComparator();
    void applySortOption();
    // The main list proxy's shown items changed.
    void listProxyDidChange();
    // Gives the main bag a fresh visible bag of the items the list shows.
    void updateVisibleBag();

private:
    // The proxy holds its listener weakly; this object forwards to the model,
    // which owns it, so it never outlives the model.
    class ProxyListener final : public DisplayListModelProxyListener {
    public:
        explicit ProxyListener(AppCommonSubModelAbstract& owner) : m_owner(owner) {}
        void listProxyDidChange() override { m_owner.listProxyDidChange(); }

    private:
        AppCommonSubModelAbstract& m_owner;
    };

    std::shared_ptr<GroupItemInterface> makeMainGroup();
    // The list proxy follows the bag, the model follows the proxy.
    void connectMainGroup();
    SelectionBag::ItemTest shownFileItemTest() const;

    std::shared_ptr<ModelInfoItemInterface> m_modelInfo;
    AppCommonSortOption m_sortOption;
    SelectionFilterOption m_selectionOption = SelectionFilterOption::all;
    std::string m_filteringString;
    std::shared_ptr<AppContentModelItemsFactory> m_factory;
    std::shared_ptr<SettingsModel> m_settingsModel;
    std::shared_ptr<GroupItemInterface> m_mainGroup;
    std::shared_ptr<StandardRemoveListInterface> m_removeList;
    std::string m_sortOptionKey;
    std::shared_ptr<ProxyListener> m_proxyListener;
};

}  // namespace tdl::model
