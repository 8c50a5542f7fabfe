#pragma once

// The model item of one file in the same-name category. It wraps one node of
// the scanned tree (held strongly), keeps the file's path, dates and kind as
// they were when it was made, its selection (in its group's bag, held
// weakly), its group (weakly) and, once the duplicate search has run, the
// duplicates group of the same file (strongly; none when the file has no copy
// or copies were not searched). When its file leaves the tree it deselects
// itself and leaves its group.
//
// No lock: made on the thread of the same-names build, then used on the
// model queue; the fields fixed at creation may be read anywhere.

#include "categories/samenames/SameNamesDisplayContents.h"
#include "filetree/tree/FileSystemItem.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/changes/FileTreeChangeCenter.h"
#include "model/items/ConvertibleToBaseListDisplayItem.h"
#include "model/items/FileType.h"
#include "model/items/GroupItemInterface.h"
#include "model/items/ItemConvertibleToRemoveListModelItem.h"
#include "model/selection/Selectable.h"
#include "model/selection/SelectionBag.h"
#include "model/selection/SelectionBagItem.h"
#include "platform/api/TextService.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tdl::categories {

class SameNamesGroupItem;

class SameNamesFileItem final : public model::DisplayContentProvider,
                                public model::Selectable,
                                public model::SelectionBagItem,
                                public model::ConvertibleToBaseListDisplayItem,
                                public model::ItemConvertibleToRemoveListModelItem,
                                public model::FileTreeChangeObserver,
                                public std::enable_shared_from_this<SameNamesFileItem> {
public:
    using Tracker = model::AppContentModelChangeCenter::Tracker;
    using Date = std::chrono::system_clock::time_point;

    // Reads the node's dates (1 January 1970 UTC when it has none), registers
    // with the tree change center for the node and, last, as the provider of
    // the tracker's id. `text` (may be null) serves the name search.
    static std::shared_ptr<SameNamesFileItem> create(Tracker tracker, filetree::FileSystemItemPtr content,
                                                     const std::shared_ptr<SameNamesGroupItem>& group,
                                                     const std::shared_ptr<model::FileTreeChangeCenter>& treeCenter,
                                                     model::FileType fileType,
                                                     std::shared_ptr<const platform::TextService> text = nullptr);
    // Loads the node's lazily read dates now (on a worker), so that making the
    // items later reads nothing from disk.
    static void preloadDates(const filetree::FileSystemItem& item);
    ~SameNamesFileItem() override;
    SameNamesFileItem(const SameNamesFileItem&) = delete;
    SameNamesFileItem& operator=(const SameNamesFileItem&) = delete;

    // ---- fields
    const Tracker& tracker() const { return m_tracker; }
    const filetree::FileSystemItemPtr& content() const { return m_content; }
    const std::string& calculatedPath() const { return m_calculatedPath; }
    // The file's local path (the row turns it into a file URL).
    const std::string& url() const { return m_calculatedPath; }
    Date creationDate() const { return m_creationDate; }
    Date modificationDate() const { return m_modificationDate; }
    model::FileType fileType() const { return m_fileType; }
    std::shared_ptr<model::SelectionBag> selectionBag() const { return m_selectionBag.lock(); }
    void setSelectionBag(const std::shared_ptr<model::SelectionBag>& bag) { m_selectionBag = bag; }
    std::shared_ptr<SameNamesGroupItem> group() const { return m_group.lock(); }
    const std::shared_ptr<model::GroupItemInterface>& duplicateGroup() const { return m_duplicateGroup; }
    void setDuplicateGroup(std::shared_ptr<model::GroupItemInterface> group) { m_duplicateGroup = std::move(group); }

    SameNamesFileItemDisplayContent makeDisplayContent() const;

    // ---- Selectable: writing announces the item changed even without a bag.
    bool isSelected() const override;
    void setIsSelected(bool selected) override;

    // ---- SelectionBagItem
    void deselect() override { setIsSelected(false); }
    void select() override { setIsSelected(true); }
    std::int64_t size() const override { return m_content->logicalSize(); }

    // ---- ConvertibleToBaseListDisplayItem
    model::AppContentModelChangeCenter::Id id() const override { return m_tracker.id(); }
    bool match(const std::string& filter, std::optional<model::SelectionFilterOption> option) const override;

    // ---- ItemConvertibleToRemoveListModelItem: a package is shown as a file.
    std::shared_ptr<const model::SimpleRemoveItemDisplayContentConfigurator> removeItemContent() const override;
    const filetree::FileSystemItemPtr& fileSystemItem() const override { return m_content; }

    // ---- DisplayContentProvider: a SameNamesFileItemDisplayContent.
    std::any currentContent() override { return makeDisplayContent(); }

    // ---- FileTreeChangeObserver (calls about another node are ignored)
    void treeItemDescendantRemoved(filetree::FileSystemItem& item) override;
    // Deselects the item first, then leaves the group.
    void treeItemRemoved(filetree::FileSystemItem& item) override;

private:
    SameNamesFileItem(Tracker tracker, filetree::FileSystemItemPtr content,
                      const std::shared_ptr<SameNamesGroupItem>& group, model::FileType fileType,
                      std::shared_ptr<const platform::TextService> text);

    Tracker m_tracker;
    filetree::FileSystemItemPtr m_content;
    std::string m_calculatedPath;
    std::weak_ptr<model::SelectionBag> m_selectionBag;
    std::weak_ptr<SameNamesGroupItem> m_group;
    std::shared_ptr<model::GroupItemInterface> m_duplicateGroup;
    Date m_creationDate;
    Date m_modificationDate;
    model::FileType m_fileType;
    std::shared_ptr<const platform::TextService> m_text;
    model::FileTreeChangeCenter::Registration m_treeRegistration;
};

}  // namespace tdl::categories
