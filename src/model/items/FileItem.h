#pragma once

// The model item of one file in the category lists. It wraps one node of the
// scanned tree (held strongly) and adds the file's dates, path and kind (taken
// once, when the item is made), its selection (kept in its group's bag, held
// weakly), its row content, its order under each sort option, the answers the
// auto-selection rules ask of it, its remove-list row, and its reaction when
// its file leaves the tree.
//
// Made only by AppContentModelItemsFactory; owned by its group. Equal only to
// itself. No lock: built on the model's category operation queue or its serial
// queue and used there; the fields fixed at construction may be read anywhere.

#include "filetree/tree/FileSystemItem.h"
#include "model/app/AppCommonSortOption.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/changes/FileTreeChangeCenter.h"
#include "model/items/ConvertibleToBaseListDisplayItem.h"
#include "model/items/DisplayListModelProxyInterface.h"
#include "model/items/FileItemDisplayContent.h"
#include "model/items/FileType.h"
#include "model/items/ItemConvertibleToRemoveListModelItem.h"
#include "model/selection/AutoselectableItem.h"
#include "model/selection/Selectable.h"
#include "model/selection/SelectionBag.h"
#include "model/selection/SelectionBagItem.h"
#include "platform/api/TextService.h"

#include <chrono>
#include <compare>
#include <memory>
#include <optional>
#include <string>

namespace tdl::model {

class GroupItemInterface;

class FileItem final : public DisplayContentProvider,
                       public Selectable,
                       public SelectionBagItem,
                       public ConvertibleToBaseListDisplayItem,
                       public ItemConvertibleToRemoveListModelItem,
                       public FileTreeChangeObserver,
                       public AutoselectableItem,
                       public std::enable_shared_from_this<FileItem> {
public:
    using Tracker = AppContentModelChangeCenter::Tracker;
    using Date = std::chrono::system_clock::time_point;

    // The item's remove-list row.
    class Res final : public SimpleRemoveItemDisplayContentConfigurator {
    public:
        Res(bool isDirectory, std::string url, std::int64_t size, std::optional<Date> contentModificationDate)
            : m_isDirectory(isDirectory), m_url(std::move(url)), m_size(size),
              m_contentModificationDate(contentModificationDate)
        {}
        bool isDirectory() const override { return m_isDirectory; }
        const std::string& url() const override { return m_url; }
        std::int64_t size() const override { return m_size; }
        std::optional<Date> contentModificationDate() const override { return m_contentModificationDate; }

    private:
        bool m_isDirectory;
        std::string m_url;
        std::int64_t m_size;
        std::optional<Date> m_contentModificationDate;
    };

    // Reads the node's dates (1 January 1970 UTC when it has none), registers
    // with the tree change center for the node and, last, with the change
    // center as the provider of the tracker's id. `fileType` is the node's kind.
    // `textService` folds the case of names beyond ASCII for match() and the
    // comparisons; without one they fold ASCII only.
    static std::shared_ptr<FileItem> create(Tracker tracker, filetree::FileSystemItemPtr content,
                                            const std::shared_ptr<GroupItemInterface>& group,
                                            const std::shared_ptr<FileTreeChangeCenter>& treeChangeCenter,
                                            bool useCreationDate, FileType fileType,
                                            std::shared_ptr<const platform::TextService> textService);
    ~FileItem() override;
    FileItem(const FileItem&) = delete;
    FileItem& operator=(const FileItem&) = delete;

    // ---- fields
    FileType fileType() const { return m_fileType; }
    const Tracker& tracker() const { return m_tracker; }
    const filetree::FileSystemItemPtr& content() const { return m_content; }
    std::shared_ptr<SelectionBag> selectionBag() const { return m_selectionBag.lock(); }
    // Set by the category model when it files the item into a group: that group's bag.
    void setSelectionBag(const std::shared_ptr<SelectionBag>& bag) { m_selectionBag = bag; }
    std::shared_ptr<GroupItemInterface> group() const { return m_group.lock(); }
    Date modificationDate() const { return m_modificationDate; }
    Date creationDate() const { return m_creationDate; }
    const std::string& calculatedPath() const { return m_calculatedPath; }
    bool useCreationDate() const { return m_useCreationDate; }

    std::string name() const;
    // The file's local path (the row turns it into a file URL).
    const std::string& url() const { return m_calculatedPath; }
    FileItemDisplayContent displayContent() const;
    FileItemDisplayState displayState() const;

    // ---- Selectable: writing announces a change of the item even when the
    // state stays the same or there is no bag, so the row is delivered again.
    bool isSelected() const override;
    void setIsSelected(bool selected) override;

    // ---- SelectionBagItem
    void deselect() override;
    void select() override;
    std::int64_t size() const override;  // the node's logical size

    // ---- ConvertibleToBaseListDisplayItem
    AppContentModelChangeCenter::Id id() const override { return m_tracker.id(); }
    // Only selected items pass the `selected` option; an empty filter passes;
    // otherwise the lower-cased file name (not the folder part) must contain `filter`.
    bool match(const std::string& filter, std::optional<SelectionFilterOption> option) const override;

    // ---- ItemConvertibleToRemoveListModelItem
    std::shared_ptr<const SimpleRemoveItemDisplayContentConfigurator> removeItemContent() const override;
    const filetree::FileSystemItemPtr& fileSystemItem() const override { return m_content; }

    // ---- DisplayContentProvider: a FileItemDisplayContent; a change
    // delivers a FileItemDisplayState (nothing else of the row can change).
    std::any currentContent() override { return displayContent(); }
    std::any changedContent() override { return displayState(); }

    // ---- FileTreeChangeObserver (calls about another node are ignored)
    void treeItemDescendantRemoved(filetree::FileSystemItem& item) override;
    void treeItemRemoved(filetree::FileSystemItem& item) override;

    // ---- AutoselectableItem
    const std::string& getFileItemPath() const override { return m_calculatedPath; }
    Date getLastModificationDate() const override { return m_modificationDate; }
    std::string getName() const override { return name(); }
    int getLevel() const override;
    const filetree::FolderSystemItem* getAssociatedDuplicateFolder() const override { return nullptr; }
    void selectItemForced(bool forced) override;
    std::optional<std::string> getParentFolderItemPath() const override;
    std::shared_ptr<GroupItemInterface> getGroup() const override { return group(); }
    void deselectItem() override { setIsSelected(false); }
    const filetree::FileSystemItemPtr& getFileSystemItem() const override { return m_content; }

    // ---- order: `less` when this item goes before `other` under `option`.
    std::weak_ordering compare(const FileItem& other, AppCommonSortOption option) const;
    // Compares two list items under `option`; `less` (this one first) when
    // either is not a file item.
    static ListItemComparator comparator(AppCommonSortOption option);
    // Compares the paths of two file items, ignoring case; `less` when either is not a file item.
    static ListItemComparator pathComparator();

private:
    FileItem(Tracker tracker, filetree::FileSystemItemPtr content, const std::shared_ptr<GroupItemInterface>& group,
             bool useCreationDate, FileType fileType);

    FileType m_fileType;
    Tracker m_tracker;
    filetree::FileSystemItemPtr m_content;
    std::weak_ptr<SelectionBag> m_selectionBag;
    std::weak_ptr<GroupItemInterface> m_group;
    Date m_modificationDate;
    Date m_creationDate;
    std::string m_calculatedPath;
    bool m_useCreationDate;
    std::shared_ptr<const platform::TextService> m_textService;
    // Drops this item's entry in the tree change center when the item goes.
    FileTreeChangeCenter::Registration m_treeRegistration;
};

}  // namespace tdl::model
