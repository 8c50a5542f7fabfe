#pragma once

// The one place where the model's content objects are made. Every object gets
// a fresh tracker from the change center (in the order the objects are made,
// so their ids rise in that order); file items also get the tree change
// center, which the factory creates and owns. Groups are wired here (tracker,
// bag, proxy, bag hung under its parent, group last); the classes that live
// above the model are built through the ContentObjectsConstructor.
//
//     AppContentModelItemsFactory factory(changeCenter, modelQueue, constructor, fileTypes, textService);
//     auto mainBag = factory.makeSelectionBag();
//     auto group = factory.makeFileListGroupItem(mainBag);
//     auto item = factory.makeFileItem(node, group);
//
// The factory keeps nothing it makes. No lock and no mutable state: callable
// from any thread (ids come from the change center's own lock).

#include "filetree/tree/FileSystemItem.h"
#include "foundation/Executor.h"
#include "model/app/DisplayElement.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/changes/FileTreeChangeCenter.h"
#include "model/items/ContentObjectsConstructor.h"
#include "model/items/FileType.h"
#include "platform/api/TextService.h"

#include <memory>
#include <vector>

namespace tdl::model {

class FileItem;

class AppContentModelItemsFactory final {
public:
    using Tracker = AppContentModelChangeCenter::Tracker;

    AppContentModelItemsFactory(std::shared_ptr<AppContentModelChangeCenter> changeCenter,
                                std::shared_ptr<foundation::SerialExecutor> mainModelQueue,
                                std::shared_ptr<ContentObjectsConstructor> constructor,
                                std::shared_ptr<const FileTypeCalculator> fileTypeCalculator,
                                std::shared_ptr<const platform::TextService> textService);
    ~AppContentModelItemsFactory() = default;
    AppContentModelItemsFactory(const AppContentModelItemsFactory&) = delete;
    AppContentModelItemsFactory& operator=(const AppContentModelItemsFactory&) = delete;

    const std::shared_ptr<AppContentModelChangeCenter>& changeCenter() const { return m_changeCenter; }
    // The application's one tree change center. The model clears it when a new scan starts.
    const std::shared_ptr<FileTreeChangeCenter>& treeChangeCenter() const { return m_treeChangeCenter; }
    // A fresh tracker, for the content objects that the layers above make
    // themselves (same-name items, totals calculator, remove items).
    Tracker makeTracker() const { return m_changeCenter->makeTracker(); }
    // The node's kind, as every file item made here gets it (none without a calculator).
    FileType fileTypeOf(const filetree::FileSystemItem& item) const;
    // The text service handed to every file item (may be null).
    const std::shared_ptr<const platform::TextService>& textService() const { return m_textService; }

    // A photo-series item: its creation date is read from the photo's metadata first.
    std::shared_ptr<FileItem> makeFileItemUsingCreationDate(const filetree::FileSystemItemPtr& item,
                                                            const std::shared_ptr<GroupItemInterface>& group);
    std::shared_ptr<FileItem> makeFileItem(const filetree::FileSystemItemPtr& item,
                                           const std::shared_ptr<GroupItemInterface>& group);
    // A new bag holding those of `parent`'s selectable (and selected) items
    // that `proxy` shows now. Not hung under `parent`.
    std::shared_ptr<SelectionBag> makeVisibleSelectionBag(const DisplayListModelProxyInterface& proxy,
                                                          const SelectionBag& parent);
    // Loads the node's lazily read dates now, before a same-name item is built from it.
    void preloadSameNamesFileItemDates(const filetree::FileSystemItem& item) const;
    std::shared_ptr<SelectionBag> makeSelectionBag();
    std::shared_ptr<ModelInfoItemInterface> makeModelInfoItem(DisplayElement element);
    std::shared_ptr<GroupItemInterface> makeGroupItem(const std::shared_ptr<SelectionBag>& parentBag,
                                                      DisplayElement element, bool ignoreSelectionOption);
    std::shared_ptr<GroupItemInterface> makeFileListGroupItem(const std::shared_ptr<SelectionBag>& parentBag);
    std::shared_ptr<GroupItemInterface> makeSameNamesGroupItem(const std::shared_ptr<SelectionBag>& parentBag,
                                                               bool duplicatesScanningEnabled,
                                                               bool ignoreSelectionOption);
    std::shared_ptr<StandardRemoveListInterface> makeRemoveList(
        std::vector<std::shared_ptr<ItemConvertibleToRemoveListModelItem>> items,
        const std::shared_ptr<SelectionBag>& bag);
    std::shared_ptr<DisplayListModelProxyInterface> makeDisplayListModelProxy(bool ignoreSelectionOption);
    std::shared_ptr<DisplayListModelProxyInterface> makeFilesListProxy();
    std::shared_ptr<DisplayListModelProxyInterface> makeSameNamesListProxy(bool duplicatesScanningEnabled,
                                                                           bool ignoreSelectionOption);
    std::shared_ptr<DisplayListModelProxyInterface> makeDuplicatesGroupsProxy();
    std::shared_ptr<DisplayListModelProxyInterface> makeSameNamesGroupsProxy();

private:
    std::shared_ptr<FileItem> buildFileItem(const filetree::FileSystemItemPtr& item,
                                            const std::shared_ptr<GroupItemInterface>& group, bool useCreationDate);

    std::shared_ptr<AppContentModelChangeCenter> m_changeCenter;
    std::shared_ptr<FileTreeChangeCenter> m_treeChangeCenter;
    std::shared_ptr<foundation::SerialExecutor> m_mainModelQueue;  // the remove lists' notification queue
    std::shared_ptr<ContentObjectsConstructor> m_constructor;
    std::shared_ptr<const FileTypeCalculator> m_fileTypeCalculator;
    std::shared_ptr<const platform::TextService> m_textService;  // handed to every file item
};

}  // namespace tdl::model
