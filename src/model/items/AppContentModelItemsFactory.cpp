/*
 * Builds the model's content objects and gives each one a tracker of its own, through which it
 * announces changes. File items and selection bags are created here directly; the other objects
 * come from m_constructor, which receives the tracker and the finished parts. A group is put
 * together from three tracked objects: the group itself, its selection bag and its list proxy,
 * with the bag linked to the parent bag before the group takes it over. File items also share the
 * one tree change center that the factory owns.
 */
#include "model/items/AppContentModelItemsFactory.h"

#include "model/items/FileItem.h"

#include <utility>

namespace tdl::model {

// The tree change center is made here as a shared_ptr, which its addObserver needs to hand out
// weak references to itself. The type calculator may be null; the constructor object is used
// without a check, so it must be set before any method that relies on it is called.
AppContentModelItemsFactory::AppContentModelItemsFactory(std::shared_ptr<AppContentModelChangeCenter> changeCenter,
                                                         std::shared_ptr<foundation::SerialExecutor> mainModelQueue,
                                                         std::shared_ptr<ContentObjectsConstructor> constructor,
                                                         std::shared_ptr<const FileTypeCalculator> fileTypeCalculator,
                                                         std::shared_ptr<const platform::TextService> textService)
    : m_changeCenter(std::move(changeCenter)), m_treeChangeCenter(std::make_shared<FileTreeChangeCenter>()),
      m_mainModelQueue(std::move(mainModelQueue)), m_constructor(std::move(constructor)),
      m_fileTypeCalculator(std::move(fileTypeCalculator)), m_textService(std::move(textService))
{}

// Common path of the two public file item makers, which differ only in the creation date flag.
// `item` is dereferenced for its type, so it must not be null.
std::shared_ptr<FileItem> AppContentModelItemsFactory::buildFileItem(const filetree::FileSystemItemPtr& item,
                                                                     const std::shared_ptr<GroupItemInterface>& group,
                                                                     bool useCreationDate)
{
    Tracker tracker = makeTracker();
    return FileItem::create(std::move(tracker), item, group, m_treeChangeCenter, useCreationDate, fileTypeOf(*item),
                            m_textService);
}

// Works from the path alone; without a calculator each file gets FileType::none.
FileType AppContentModelItemsFactory::fileTypeOf(const filetree::FileSystemItem& item) const
{
    return m_fileTypeCalculator ? m_fileTypeCalculator->calculateFilePathType(item.path()) : FileType::none;
}

std::shared_ptr<FileItem> AppContentModelItemsFactory::makeFileItemUsingCreationDate(
    const filetree::FileSystemItemPtr& item, const std::shared_ptr<GroupItemInterface>& group)
{
    return buildFileItem(item, group, true);
}

std::shared_ptr<FileItem> AppContentModelItemsFactory::makeFileItem(const filetree::FileSystemItemPtr& item,
                                                                    const std::shared_ptr<GroupItemInterface>& group)
{
    return buildFileItem(item, group, false);
}

std::shared_ptr<SelectionBag> AppContentModelItemsFactory::makeVisibleSelectionBag(
    const DisplayListModelProxyInterface& proxy, const SelectionBag& parent)
{
    auto bag = makeSelectionBag();
    // The filter holds `proxy` by reference, so it is good only during this call. An item that
    // cannot be shown as a list item fails the cast and is left out, whatever the proxy would say.
    // The new bag is not linked to `parent` here.
    parent.copyItems(*bag, [&proxy](const SelectionBag::ItemPtr& item) {
        const auto* listItem = dynamic_cast<const ConvertibleToBaseListDisplayItem*>(item.get());
        return listItem != nullptr && proxy.isItemVisible(*listItem);
    });
    return bag;
}

// Both dates are read and thrown away, so the calls matter only for what the getters do within the
// item.
void AppContentModelItemsFactory::preloadSameNamesFileItemDates(const filetree::FileSystemItem& item) const
{
    (void)item.getFileItemLastModificationDate();
    (void)item.getFileItemCreationDate();
}

std::shared_ptr<SelectionBag> AppContentModelItemsFactory::makeSelectionBag()
{
    return SelectionBag::create(makeTracker());
}

std::shared_ptr<ModelInfoItemInterface> AppContentModelItemsFactory::makeModelInfoItem(DisplayElement element)
{
    return m_constructor->makeModelInfoItem(makeTracker(), element);
}

std::shared_ptr<GroupItemInterface> AppContentModelItemsFactory::makeGroupItem(
    const std::shared_ptr<SelectionBag>& parentBag, DisplayElement element, bool ignoreSelectionOption)
{
    // Order fixes the ids: group, bag, proxy.
    Tracker tracker = makeTracker();
    // Each part is made in a statement of its own because C++ leaves the evaluation order of
    // function arguments open; nested in the final call, the ids could come out in another order.
    // If the next id is 7 and nobody else asks meanwhile, the group gets 7, the bag 8 and the
    // proxy 9.
    auto bag = makeSelectionBag();
    auto proxy = makeDisplayListModelProxy(ignoreSelectionOption);
    // Must come before the bag is moved into the group, since the local pointer is null after
    // that.
    bag->setSuperBag(parentBag);
    // Photo sessions are dated by first creation and named by date; other elements use last
    // modification and a file name. This settles the group only: the date flag of its file items
    // depends on which file item maker the caller uses.
    const bool photoSessions = rawValue(element) == rawValue(DisplayElement::photosessions);
    return m_constructor->makeGroupItem(std::move(tracker), std::move(bag), std::move(proxy),
                                        photoSessions ? GroupDateType::firstCreation : GroupDateType::lastModification,
                                        photoSessions ? GroupNameType::date : GroupNameType::fileName);
}

// Same assembly and id order as makeGroupItem, but with a files list proxy and with the date and
// name types fixed, so there is no element to pass.
std::shared_ptr<GroupItemInterface> AppContentModelItemsFactory::makeFileListGroupItem(
    const std::shared_ptr<SelectionBag>& parentBag)
{
    Tracker tracker = makeTracker();
    auto bag = makeSelectionBag();
    auto proxy = makeFilesListProxy();
    bag->setSuperBag(parentBag);
    return m_constructor->makeGroupItem(std::move(tracker), std::move(bag), std::move(proxy),
                                        GroupDateType::lastModification, GroupNameType::fileName);
}

// Both flags go to the proxy alone. The group maker called at the end gets no date or name type,
// unlike the one for ordinary groups.
std::shared_ptr<GroupItemInterface> AppContentModelItemsFactory::makeSameNamesGroupItem(
    const std::shared_ptr<SelectionBag>& parentBag, bool duplicatesScanningEnabled, bool ignoreSelectionOption)
{
    Tracker tracker = makeTracker();
    auto bag = makeSelectionBag();
    auto proxy = makeSameNamesListProxy(duplicatesScanningEnabled, ignoreSelectionOption);
    bag->setSuperBag(parentBag);
    return m_constructor->makeSameNamesGroupItem(std::move(tracker), std::move(bag), std::move(proxy));
}

// The list of items is moved on to the new object, while the bag stays shared with the caller. The
// model queue is handed over as well.
std::shared_ptr<StandardRemoveListInterface> AppContentModelItemsFactory::makeRemoveList(
    std::vector<std::shared_ptr<ItemConvertibleToRemoveListModelItem>> items, const std::shared_ptr<SelectionBag>& bag)
{
    return m_constructor->makeRemoveList(makeTracker(), std::move(items), bag, m_mainModelQueue);
}

std::shared_ptr<DisplayListModelProxyInterface> AppContentModelItemsFactory::makeDisplayListModelProxy(
    bool ignoreSelectionOption)
{
    return m_constructor->makeDisplayListModelProxy(makeTracker(), ignoreSelectionOption);
}

// The flag is fixed at false here, so callers that need to choose it have to use
// makeDisplayListModelProxy, which makes another kind of proxy.
std::shared_ptr<DisplayListModelProxyInterface> AppContentModelItemsFactory::makeFilesListProxy()
{
    return m_constructor->makeFilesListProxy(makeTracker(), false);
}

std::shared_ptr<DisplayListModelProxyInterface> AppContentModelItemsFactory::makeSameNamesListProxy(
    bool duplicatesScanningEnabled, bool ignoreSelectionOption)
{
    return m_constructor->makeSameNamesListProxy(makeTracker(), duplicatesScanningEnabled, ignoreSelectionOption);
}

// Uses up one id and returns the bare proxy: no group or bag is made around it, and the same holds
// for makeSameNamesGroupsProxy.
std::shared_ptr<DisplayListModelProxyInterface> AppContentModelItemsFactory::makeDuplicatesGroupsProxy()
{
    return m_constructor->makeDuplicatesGroupsProxy(makeTracker(), false);
}

std::shared_ptr<DisplayListModelProxyInterface> AppContentModelItemsFactory::makeSameNamesGroupsProxy()
{
    return m_constructor->makeSameNamesGroupsProxy(makeTracker(), false);
}

}  // namespace tdl::model
