/*
 * Makes the objects the category models work with, from two sources. Groups are created here and
 * receive the text service; list proxies, info items and remove lists are requested from
 * m_displayObjects, tracker included. Without that collaborator the proxies fall back to
 * PlainListModelProxy and the info item to StoredModelInfoItem, while makeRemoveList answers null.
 * Both members are set in the constructor and only read afterwards.
 */
#include "categories/common/CategoriesContentObjectsConstructor.h"

#include "categories/common/PlainListModelProxy.h"
#include "categories/groups/GroupItem.h"
#include "categories/samenames/SameNamesGroupItem.h"
#include "model/items/StoredModelInfoItem.h"

#include <utility>

namespace tdl::categories {

namespace {

// Fallback shared by the five proxy methods. It takes no tracker, so the one given to them is
// dropped on this path, but the selection option still reaches the proxy.
std::shared_ptr<model::DisplayListModelProxyInterface> plainProxy(bool ignoreSelectionOption)
{
    return std::make_shared<PlainListModelProxy>(ignoreSelectionOption);
}

}  // namespace

// displayObjects may be null, as each use tests it first; text is passed on to the groups
// untested.
CategoriesContentObjectsConstructor::CategoriesContentObjectsConstructor(
    std::shared_ptr<model::ContentObjectsConstructor> displayObjects, std::shared_ptr<const platform::TextService> text)
    : m_displayObjects(std::move(displayObjects)), m_text(std::move(text))
{}

std::shared_ptr<model::DisplayListModelProxyInterface> CategoriesContentObjectsConstructor::makeDisplayListModelProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return m_displayObjects ? m_displayObjects->makeDisplayListModelProxy(std::move(tracker), ignoreSelectionOption)
                            : plainProxy(ignoreSelectionOption);
}

std::shared_ptr<model::DisplayListModelProxyInterface> CategoriesContentObjectsConstructor::makeFilesListProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return m_displayObjects ? m_displayObjects->makeFilesListProxy(std::move(tracker), ignoreSelectionOption)
                            : plainProxy(ignoreSelectionOption);
}

// The fallback has no place for duplicatesScanningEnabled, so without m_displayObjects both of its
// values give the same plain proxy.
std::shared_ptr<model::DisplayListModelProxyInterface> CategoriesContentObjectsConstructor::makeSameNamesListProxy(
    Tracker tracker, bool duplicatesScanningEnabled, bool ignoreSelectionOption)
{
    return m_displayObjects
        ? m_displayObjects->makeSameNamesListProxy(std::move(tracker), duplicatesScanningEnabled, ignoreSelectionOption)
        : plainProxy(ignoreSelectionOption);
}

std::shared_ptr<model::DisplayListModelProxyInterface> CategoriesContentObjectsConstructor::makeDuplicatesGroupsProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return m_displayObjects ? m_displayObjects->makeDuplicatesGroupsProxy(std::move(tracker), ignoreSelectionOption)
                            : plainProxy(ignoreSelectionOption);
}

std::shared_ptr<model::DisplayListModelProxyInterface> CategoriesContentObjectsConstructor::makeSameNamesGroupsProxy(
    Tracker tracker, bool ignoreSelectionOption)
{
    return m_displayObjects ? m_displayObjects->makeSameNamesGroupsProxy(std::move(tracker), ignoreSelectionOption)
                            : plainProxy(ignoreSelectionOption);
}

// Does not consult m_displayObjects, so groups are made the same way with or without it. The
// arguments are moved on, but m_text is not, because later groups need it too.
std::shared_ptr<model::GroupItemInterface> CategoriesContentObjectsConstructor::makeGroupItem(
    Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
    std::shared_ptr<model::DisplayListModelProxyInterface> proxy, model::GroupDateType dateType,
    model::GroupNameType nameType)
{
    return GroupItem::create(std::move(tracker), std::move(bag), std::move(proxy), dateType, nameType, m_text);
}

std::shared_ptr<model::GroupItemInterface> CategoriesContentObjectsConstructor::makeSameNamesGroupItem(
    Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
    std::shared_ptr<model::DisplayListModelProxyInterface> proxy)
{
    return SameNamesGroupItem::create(std::move(tracker), std::move(bag), std::move(proxy), m_text);
}

// The fallback is built from the element alone and is a new object at each call, so a caller that
// wants one shared state must keep the pointer it got.
std::shared_ptr<model::ModelInfoItemInterface> CategoriesContentObjectsConstructor::makeModelInfoItem(
    Tracker tracker, model::DisplayElement element)
{
    if (!m_displayObjects)
        return std::make_shared<model::StoredModelInfoItem>(element);
    return m_displayObjects->makeModelInfoItem(std::move(tracker), element);
}

// The one forwarding method with no substitute object: without m_displayObjects the result is null
// and the items, bag and queue go unused, so callers must test it.
std::shared_ptr<model::StandardRemoveListInterface> CategoriesContentObjectsConstructor::makeRemoveList(
    Tracker tracker, std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>> items,
    std::shared_ptr<model::SelectionBag> bag, std::shared_ptr<foundation::SerialExecutor> notificationQueue)
{
    return m_displayObjects ? m_displayObjects->makeRemoveList(std::move(tracker), std::move(items), std::move(bag),
                                                               std::move(notificationQueue))
                            : nullptr;
}

}  // namespace tdl::categories
