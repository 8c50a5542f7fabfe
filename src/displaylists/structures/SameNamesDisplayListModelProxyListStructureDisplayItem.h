#pragma once

#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "displaylists/structures/ListStructureDisplayItem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tdl::displaylists {

// The file list of one same-name group: one row per set of copies (files of
// one duplicates group, at least two of them shown), largest first, then one
// closing row with every other file. Built whole on the main thread; sets
// each file row's `hasDuplicatesWithSameName`.
class SameNamesDisplayListModelProxyListStructureDisplayItem final : public ListStructureDisplayItem {
public:
    struct Entry {
        std::shared_ptr<SameNamesFileItemDisplayImpl> file;
        // Identifies the file's duplicates group; none when it has none.
        std::optional<std::uintptr_t> duplicateGroup;
    };

    SameNamesDisplayListModelProxyListStructureDisplayItem(const std::vector<Entry>& items,
                                                           bool duplicatesScanningEnabled);

    const std::vector<std::shared_ptr<SameNamesFilesGroupDisplayItem>>& groupsDisplayItems() const
    {
        return m_groupsDisplayItems;
    }
    std::size_t numberOfChildren(const BaseListDisplayItem* item) override;
    std::shared_ptr<BaseListDisplayItem> child(std::ptrdiff_t index, const BaseListDisplayItem* item) override;
    bool isListSupportAutoSelectAction() const override { return m_isListSupportAutoSelectAction; }
    foundation::WeakObjects<ListStructureDisplayItemListener>& listeners() override { return m_listeners; }

private:
    std::vector<std::shared_ptr<SameNamesFilesGroupDisplayItem>> m_groupsDisplayItems;
    bool m_isListSupportAutoSelectAction = false;
    foundation::WeakObjects<ListStructureDisplayItemListener> m_listeners;
};

}  // namespace tdl::displaylists
