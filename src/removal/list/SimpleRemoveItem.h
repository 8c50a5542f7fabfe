#pragma once
// One row of a remove list: a selected file of a category, which the user
// may still uncheck, and, once a run handled it, its result.
//
// Threads: everything on the model queue, except url(), size() and
// scannedEntry(), which the remove run's workers read; those are fixed at
// creation.
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/changes/FileTreeChangeCenter.h"
#include "model/items/ItemConvertibleToRemoveListModelItem.h"
#include "removal/list/RemoveItemData.h"
#include "removal/list/StandardRemoveListSnapshot.h"
#include "removal/pipeline/RemoveListModelItem.h"
#include <memory>

namespace tdl::removal {

class SimpleRemoveItem final : public RemoveListModelItem,
                               public model::DisplayContentProvider,
                               public std::enable_shared_from_this<SimpleRemoveItem> {
public:
    using Tracker = model::AppContentModelChangeCenter::Tracker;
    // Registers the row as the content provider of its tracker's id. With a
    // file system, the item's entry is identified now (see scannedEntry()).
    static std::shared_ptr<SimpleRemoveItem> create(
        Tracker tracker, std::shared_ptr<model::ItemConvertibleToRemoveListModelItem> relatedFileItem,
        std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter,
        const platform::RemovalFileSystem* fileSystem = nullptr);
    ~SimpleRemoveItem() override;

    const Tracker& tracker() const { return m_tracker; }
    const SimpleRemoveItemDisplayContent& content() const { return m_content; }
    bool isSelected() const { return m_isSelected; }
    // Passes the value on to the category's file item, so its page follows.
    void setIsSelected(bool selected);
    const RemoveItemState& state() const { return m_state; }
    bool removeStartedSkippingCurrentItem() const { return m_removeStartedSkippingCurrentItem; }
    void setRemoveStartedSkippingCurrentItem(bool skipped);
    RemoveItemData data() const { return {m_isSelected, m_state, m_removeStartedSkippingCurrentItem}; }
    // What the row's display item is made from.
    RemoveItemSnapshot displaySnapshot() const { return {m_tracker, m_content, data()}; }

    // RemoveListModelItem
    std::string url() const override { return m_content.url; }
    std::int64_t size() const override { return m_size; }
    std::optional<platform::ScannedEntry> scannedEntry() const override { return m_entry; }
    filetree::FileSystemItemPtr fileSystemItem() const { return m_node; }
    // A success takes the file out of the scanned tree, and so out of every
    // category's groups and selections.
    void applyResult(const std::optional<model::AppError>& error) override;

    // DisplayContentProvider: the RemoveItemData.
    std::any currentContent() override { return data(); }

private:
    SimpleRemoveItem(Tracker tracker, std::shared_ptr<model::ItemConvertibleToRemoveListModelItem> relatedFileItem,
                     std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter,
                     const platform::RemovalFileSystem* fileSystem);

    Tracker m_tracker;
    bool m_isSelected = true;
    RemoveItemState m_state;
    bool m_removeStartedSkippingCurrentItem = false;
    const SimpleRemoveItemDisplayContent m_content;
    const std::shared_ptr<model::ItemConvertibleToRemoveListModelItem> m_relatedFileItem;
    const filetree::FileSystemItemPtr m_node;
    const std::int64_t m_size;
    std::optional<platform::ScannedEntry> m_entry;
    const std::shared_ptr<model::FileTreeChangeCenter> m_treeChangeCenter;
};

}  // namespace tdl::removal
