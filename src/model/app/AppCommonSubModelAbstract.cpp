/*
 * Runs a flat category as one replaceable main group, whose proxy filters and orders the files and
 * whose bag holds the selection. The setters keep the value here and push it to the current proxy.
 * After a change of the filter, the selection option or the proxy's shown items, the bag gets a
 * new visible bag built from that proxy. A new group must be connected again, since listeners are
 * attached to its bag and proxy.
 */
#include "model/app/AppCommonSubModelAbstract.h"

#include "foundation/AsciiText.h"
#include "model/items/FileItem.h"

#include <utility>

namespace tdl::model {

// Members initialise in declaration order, so the option is loaded from sortOptionKey before
// m_sortOptionKey moves the string away; declaring m_sortOptionKey first would make the load use a
// moved-from key.
AppCommonSubModelAbstract::AppCommonSubModelAbstract(std::shared_ptr<AppContentModelItemsFactory> factory,
                                                     std::shared_ptr<SettingsModel> settingsModel,
                                                     std::string sortOptionKey)
    : m_sortOption(loadAppCommonSortOption(sortOptionKey)), m_factory(std::move(factory)),
      m_settingsModel(std::move(settingsModel)), m_sortOptionKey(std::move(sortOptionKey)),
      m_proxyListener(std::make_shared<ProxyListener>(*this))
{
    m_mainGroup = makeMainGroup();
    connectMainGroup();
    applySortOption();
}

AppCommonSubModelAbstract::~AppCommonSubModelAbstract() = default;

std::shared_ptr<ModelInfoItemInterface> AppCommonSubModelAbstract::modelInfo()
{
    // Waits for the first use because element() is virtual: called from the base constructor it
    // would give the base's element, not the subclass's.
    if (!m_modelInfo)
        m_modelInfo = m_factory->makeModelInfoItem(element());
    return m_modelInfo;
}

void AppCommonSubModelAbstract::setSortOption(AppCommonSortOption option)
{
    m_sortOption = option;
    saveAppCommonSortOption(option, m_sortOptionKey);
    applySortOption();
}

void AppCommonSubModelAbstract::setSelectionOption(SelectionFilterOption option)
{
    m_selectionOption = option;
    listProxy()->setSelectionOption(option);
    updateVisibleBag();
}

void AppCommonSubModelAbstract::setFilteringString(std::string filter)
{
    m_filteringString = std::move(filter);
    applyFilter();
}

void AppCommonSubModelAbstract::setMainGroup(std::shared_ptr<GroupItemInterface> group)
{
    m_mainGroup = std::move(group);
    applySortOption();
}

SelectionBag::ItemTest AppCommonSubModelAbstract::shownFileItemTest() const
{
    // The test holds the proxy itself, so it stays usable after the main group is replaced; an
    // item that is not a FileItem never passes.
    std::shared_ptr<DisplayListModelProxyInterface> proxy = m_mainGroup->listProxy();
    return [proxy](const SelectionBag::ItemPtr& item) {
        const auto* fileItem = dynamic_cast<const FileItem*>(item.get());
        return fileItem != nullptr && proxy->isItemVisible(*fileItem);
    };
}

void AppCommonSubModelAbstract::deselectAll()
{
    selectionBag()->deselectAll(shownFileItemTest());
}

void AppCommonSubModelAbstract::selectAll()
{
    selectionBag()->selectAll(shownFileItemTest());
}

void AppCommonSubModelAbstract::reset(bool scanningEnabled)
{
    setFilteringString({});
    setSelectionOption(SelectionFilterOption::all);
    const auto info = modelInfo();
    info->setIsScanningEnable(scanningEnabled);
    info->setIsScanning(scanningEnabled);
    info->setSize(0);
    // setMainGroup hands the new proxy only the sort option, so the listeners are attached
    // separately; the model info outlives the old group and has to join the new bag.
    setMainGroup(makeMainGroup());
    connectMainGroup();
    selectionBag()->listeners().add(info);
}

std::shared_ptr<StandardRemoveListInterface> AppCommonSubModelAbstract::makeRemoveList()
{
    m_removeList = selectionBag()->makeRemoveList<ItemConvertibleToRemoveListModelItem>(*m_factory);
    return m_removeList;
}

std::shared_ptr<StandardRemoveListInterface> AppCommonSubModelAbstract::updateRemoveList(int viewMode)
{
    // Null before the first makeRemoveList, and also after one that gave null, since that result
    // replaces the earlier list.
    if (!m_removeList)
        return nullptr;
    m_removeList->setViewMode(viewMode);
    return m_removeList;
}

void AppCommonSubModelAbstract::applyFilter()
{
    // The proxy gets "img" for a typed "IMG", while filteringString() still returns the text as
    // typed.
    listProxy()->setFilteringString(foundation::lowerAscii(m_filteringString));
    updateVisibleBag();
}

void AppCommonSubModelAbstract::applyComparator()
{
    listProxy()->setComparator(FileItem::comparator(m_sortOption));
}

void AppCommonSubModelAbstract::applySortOption()
{
    listProxy()->setDivider(sectionsDividerKindFor(m_sortOption));
    listProxy()->setComparator(FileItem::comparator(m_sortOption));
}

void AppCommonSubModelAbstract::listProxyDidChange()
{
    updateVisibleBag();
}

void AppCommonSubModelAbstract::updateVisibleBag()
{
    const auto bag = selectionBag();
    bag->setVisibleBag(m_factory->makeVisibleSelectionBag(*listProxy(), *bag));
}

std::shared_ptr<GroupItemInterface> AppCommonSubModelAbstract::makeMainGroup()
{
    return m_factory->makeFileListGroupItem(m_factory->makeSelectionBag());
}

void AppCommonSubModelAbstract::connectMainGroup()
{
    const auto proxy = listProxy();
    selectionBag()->listeners().add(proxy);
    proxy->setListener(m_proxyListener);
}

}  // namespace tdl::model
