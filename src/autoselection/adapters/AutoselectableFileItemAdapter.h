#pragma once

// A model file item as the auto-selection engine sees it. `Item` is
// model::FileItem (a file of a duplicates group or photo session) or
// categories::SameNamesFileItem; both keep their selection in their group's
// bag and wrap one tree node, from which the name, depth, parent folder and
// modification date are read. The adapter holds the item strongly and the
// group it is treated in weakly (the group holds its adapters).
//
// Model serial queue only, like the items.

#include "autoselection/interfaces/AutoselectableItem.h"
#include "autoselection/interfaces/AutoselectionGroup.h"
#include "categories/samenames/SameNamesFileItem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "model/items/FileItem.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tdl::autoselection {

template <typename Item> class AutoselectableFileItemAdapter final : public AutoselectableItem {
public:
    AutoselectableFileItemAdapter(std::shared_ptr<Item> item, std::weak_ptr<AutoselectionGroup> group)
        : m_item(std::move(item)), m_group(std::move(group))
    {}

    const std::shared_ptr<Item>& item() const { return m_item; }

    const std::string& getFileItemPath() const override { return m_item->calculatedPath(); }
    bool isSelected() const override { return m_item->isSelected(); }
    std::optional<Date> getLastModificationDate() const override
    {
        return m_item->content()->getFileItemLastModificationDate();
    }
    std::string getName() const override { return std::string(m_item->content()->name()); }
    std::int64_t getLevel() const override { return m_item->content()->getLevel(); }
    std::shared_ptr<AutoselectableItem> getAssociatedDuplicateFolder() const override { return nullptr; }
    // Selects through the item's bag; the item announces its row changed.
    void selectItemForced(bool) override { m_item->setIsSelected(true); }
    std::optional<std::string> getParentFolderItemPath() const override
    {
        const filetree::FolderSystemItem* parent = m_item->content()->parent();
        if (!parent)
            return std::nullopt;
        std::string path = parent->path();
        if (path.empty())
            return std::nullopt;
        return path;
    }
    std::shared_ptr<AutoselectionGroup> getGroup() const override { return m_group.lock(); }
    void deselectItem() override { m_item->setIsSelected(false); }
    const filetree::FileSystemItemPtr& getFileSystemItem() const override { return m_item->content(); }

private:
    std::shared_ptr<Item> m_item;
    std::weak_ptr<AutoselectionGroup> m_group;
};

using FileItemAutoselectableItem = AutoselectableFileItemAdapter<model::FileItem>;
using SameNamesFileItemAutoselectableItem = AutoselectableFileItemAdapter<categories::SameNamesFileItem>;

}  // namespace tdl::autoselection
