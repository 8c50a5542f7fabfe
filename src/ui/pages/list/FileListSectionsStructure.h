#pragma once

#include "displaylists/items/SelectionContainer.h"
#include "displaylists/structures/ListStructureDisplayItem.h"
#include "ui/pages/list/GroupListDisplayItemImpl.h"

#include <memory>
#include <unordered_map>

namespace tdl::ui {

// A file list's structure as the file pages show it: the rows and order of
// the list it wraps, with each section of file rows shown as a
// GroupListDisplayItemImpl over the same rows (the display lists know nothing
// of the check box). The sections are made when first read and made again
// after each change of the wrapped list, which this structure passes on to
// its own listeners. The wrapped list keeps the selected row. Made with
// create(): the wrapped list holds it weakly. Main thread.
class FileListSectionsStructure final : public displaylists::ListStructureDisplayItem,
                                        public displaylists::SelectionContainer,
                                        public displaylists::ListStructureDisplayItemListener,
                                        public std::enable_shared_from_this<FileListSectionsStructure> {
    struct Token {};

public:
    using Item = std::shared_ptr<displaylists::BaseListDisplayItem>;

    static std::shared_ptr<FileListSectionsStructure> create(
        std::shared_ptr<displaylists::ListStructureDisplayItem> wrapped);
    FileListSectionsStructure(Token, std::shared_ptr<displaylists::ListStructureDisplayItem> wrapped);
    ~FileListSectionsStructure() override;

    const std::shared_ptr<displaylists::ListStructureDisplayItem>& wrapped() const { return m_wrapped; }

    std::size_t numberOfChildren(const displaylists::BaseListDisplayItem* item) override;
    Item child(std::ptrdiff_t index, const displaylists::BaseListDisplayItem* item) override;
    void appendChildren(const displaylists::BaseListDisplayItem* item,
                        std::vector<displaylists::ChildEntry>& children) override;
    // The wrapped list's rows walked ahead, each list section's row showing
    // its shown section; none when the wrapped list has none.
    std::shared_ptr<const displaylists::OutlineRows> outlineRows() override;
    bool isListSupportAutoSelectAction() const override { return m_wrapped->isListSupportAutoSelectAction(); }
    foundation::WeakObjects<displaylists::ListStructureDisplayItemListener>& listeners() override
    {
        return m_listeners;
    }

    Item selectedItem() override;
    void setSelectedItem(Item item) override;
    Item selectedItemNeighbor() override;
    void setSelectedItemNeighbor(Item item) override;

    void listStructureChanged(displaylists::ListStructureDisplayItem& structure) override;

private:
    using Section = displaylists::DividerSection<displaylists::FileItemDisplayImpl>;
    // The wrapped item a shown item stands for (a shown section's list section).
    const displaylists::BaseListDisplayItem* wrappedItem(const displaylists::BaseListDisplayItem* item) const;
    Item shown(Item item);

    std::shared_ptr<displaylists::ListStructureDisplayItem> m_wrapped;
    displaylists::SelectionContainer* m_wrappedSelection;
    // Keyed by the wrapped section; the shown section keeps the same rows.
    std::unordered_map<const displaylists::BaseListDisplayItem*, std::shared_ptr<GroupListDisplayItemImpl>> m_sections;
    std::unordered_map<const displaylists::BaseListDisplayItem*, std::shared_ptr<Section>> m_wrappedOf;
    foundation::WeakObjects<displaylists::ListStructureDisplayItemListener> m_listeners;
    Item m_selected;
    Item m_neighbor;
    // The rows made from the wrapped list's rows, kept until its next change.
    std::shared_ptr<const displaylists::OutlineRows> m_wrappedRows;
    std::shared_ptr<const displaylists::OutlineRows> m_rows;
};

}  // namespace tdl::ui
