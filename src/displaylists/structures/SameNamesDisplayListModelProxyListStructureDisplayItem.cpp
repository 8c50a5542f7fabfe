/*
 * Arranges files into groups of copies, with one last group for the files that have none. The
 * constructor does all the grouping, marks each file with the outcome and orders the groups;
 * numberOfChildren() and child() then only read the result. The tree has two levels: groups under
 * the root and files under their group.
 */
#include "displaylists/structures/SameNamesDisplayListModelProxyListStructureDisplayItem.h"

#include <algorithm>

namespace tdl::displaylists {

SameNamesDisplayListModelProxyListStructureDisplayItem::SameNamesDisplayListModelProxyListStructureDisplayItem(
    const std::vector<Entry>& items, bool duplicatesScanningEnabled)
{
    // Keys in order of first appearance; files under each key in list order.
    std::vector<std::optional<std::uintptr_t>> keys;
    // Parallel to `keys`: filesByKey[i] holds the files of keys[i].
    std::vector<SameNamesFilesGroupDisplayItem::Files> filesByKey;
    for (const auto& entry : items) {
        if (!entry.file)
            continue;
        // Files without a duplicate group compare equal here and gather under one empty key.
        auto found = std::find(keys.begin(), keys.end(), entry.duplicateGroup);
        if (found == keys.end()) {
            keys.push_back(entry.duplicateGroup);
            filesByKey.push_back({entry.file});
        } else {
            filesByKey[static_cast<std::size_t>(found - keys.begin())].push_back(entry.file);
        }
    }
    SameNamesFilesGroupDisplayItem::Files singles;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto& files = filesByKey[i];
        // The has_value() test keeps files under the empty key from passing as copies. For keys A,
        // none, A, none, B only the two A files form a group; the other three become singles.
        const bool copies = keys[i].has_value() && files.size() > 1;
        // Written for both outcomes, so a file marked in an earlier build loses the mark once its
        // copies are gone. It must precede the move of `files` below.
        for (const auto& file : files)
            file->setHasDuplicatesWithSameName(copies);
        if (copies) {
            m_groupsDisplayItems.push_back(
                SameNamesFilesGroupDisplayItem::create(std::move(files), true, duplicatesScanningEnabled));
            m_isListSupportAutoSelectAction = true;
        } else {
            singles.insert(singles.end(), files.begin(), files.end());
        }
    }
    std::sort(m_groupsDisplayItems.begin(), m_groupsDisplayItems.end(),
              [](const auto& a, const auto& b) { return a->totalSize() > b->totalSize(); });
    // Added after the sort, so the singles stay last however large their total is.
    if (!singles.empty())
        m_groupsDisplayItems.push_back(
            SameNamesFilesGroupDisplayItem::create(std::move(singles), false, duplicatesScanningEnabled));
}

std::size_t SameNamesDisplayListModelProxyListStructureDisplayItem::numberOfChildren(const BaseListDisplayItem* item)
{
    if (!item)
        return m_groupsDisplayItems.size();
    // Any item that is not a group, such as a file, fails the cast and has no children.
    const auto* row = dynamic_cast<const SameNamesFilesGroupDisplayItem*>(item);
    return row ? row->fileDisplayItems().size() : 0;
}

std::shared_ptr<BaseListDisplayItem> SameNamesDisplayListModelProxyListStructureDisplayItem::child(
    std::ptrdiff_t index, const BaseListDisplayItem* item)
{
    if (index < 0)
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    if (!item)
        return at < m_groupsDisplayItems.size() ? m_groupsDisplayItems[at] : nullptr;
    const auto* row = dynamic_cast<const SameNamesFilesGroupDisplayItem*>(item);
    if (!row || at >= row->fileDisplayItems().size())
        return nullptr;
    return row->fileDisplayItems()[at];
}

}  // namespace tdl::displaylists
