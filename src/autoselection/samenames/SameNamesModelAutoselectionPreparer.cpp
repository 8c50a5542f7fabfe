/*
 * Splits each same-name group by duplicates group and turns every resulting list of files into one
 * auto-selection group.
 */
#include "autoselection/samenames/SameNamesModelAutoselectionPreparer.h"

#include <unordered_map>

namespace tdl::autoselection {

std::vector<std::shared_ptr<SameNameAutoselectionGroupItem>> SameNamesModelAutoselectionPreparer::prepareGroups(
    const std::vector<std::shared_ptr<categories::SameNamesGroupItem>>& groups)
{
    std::vector<std::shared_ptr<SameNameAutoselectionGroupItem>> result;
    for (const auto& group : groups) {
        if (!group)
            continue;
        // Files by duplicates group (by identity), in the order the groups are met.
        std::vector<std::vector<std::shared_ptr<categories::SameNamesFileItem>>> filesByDuplicates;
        // Maps a duplicates group to its position in the vector, which keeps the first-met order a
        // hash map would lose. It is new for each same-name group, so files are never joined
        // across two of them.
        std::unordered_map<const model::GroupItemInterface*, std::size_t> index;
        for (const auto& file : group->items()) {
            const auto& duplicates = file->duplicateGroup();
            if (!duplicates)
                continue;
            // The size before growth is the position of the list appended next: files of groups A,
            // B, A get positions 0, 1, 0.
            const auto [it, added] = index.try_emplace(duplicates.get(), filesByDuplicates.size());
            if (added)
                filesByDuplicates.emplace_back();
            filesByDuplicates[it->second].push_back(file);
        }
        for (const auto& files : filesByDuplicates)
            result.push_back(SameNameAutoselectionGroupItem::create(files));
    }
    return result;
}

}  // namespace tdl::autoselection
