/*
 * Decides which files of one group look like copies, working on indexes into the wrapped items.
 * Always-folder files are flagged first, and the remaining indexes are ranked by name, climbing
 * the folder tree for ties. The flags are finally turned into the result list. Flags and items
 * share their indexes, so the items must keep their order until the result is built.
 */
#include "autoselection/names/AutoSelectGroupSeparator.h"

#include "autoselection/engine/AutoSelectManager.h"
#include "autoselection/names/AutoSelectName.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace tdl::autoselection {

void AutoSelectGroupSeparator::separateItemsUsingManager(const AutoSelectManager& manager)
{
    m_items.clear();
    std::vector<std::size_t> working;
    for (const AutoselectableItemPtr& item : m_itemsForSeparate)
        if (item)
            m_items.emplace_back(item, &manager);
    m_picked.assign(m_items.size(), false);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].getChoice() == AutoSelectChoice::alwaysSelect)
            m_picked[i] = true;
        else
            working.push_back(i);
    }
    // Every file in the always folder: the folder says nothing for this group.
    if (working.empty()) {
        // Rewrapping without a manager resets each choice to no preference, so the names alone
        // decide and the group can keep a file.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            m_items[i] = AutoSelectItem(m_items[i].getDuplicateItem(), nullptr);
            m_picked[i] = false;
            working.push_back(i);
        }
    }
    selectUsingPathItems(std::move(working), 1, manager);
    prepareResult();
}

void AutoSelectGroupSeparator::selectUsingPathItems(std::vector<std::size_t> start, std::int64_t deep,
                                                    const AutoSelectManager& manager)
{
    // Ties go on a stack rather than into recursion: a tree may be deep.
    std::vector<std::pair<std::vector<std::size_t>, std::int64_t>> pending;
    pending.emplace_back(std::move(start), deep);
    while (!pending.empty()) {
        auto [entries, level] = std::move(pending.back());
        pending.pop_back();

        // Entries that share their node at this level (two files of one
        // folder, at level 2) take part once, as the last of them.
        std::vector<std::pair<const filetree::FileSystemItem*, std::size_t>> nodes;
        std::unordered_map<const filetree::FileSystemItem*, std::size_t> nodeIndex;
        for (const std::size_t entry : entries) {
            const filetree::FileSystemItem* node = m_items[entry].getComponentWithIndex(level);
            if (!node)
                continue;  // the chain ends below this level
            // The entry replaced here is neither picked nor ranked at higher levels; it simply
            // stays unselected.
            const auto [it, added] = nodeIndex.try_emplace(node, nodes.size());
            if (added)
                nodes.emplace_back(node, entry);
            else
                nodes[it->second].second = entry;
        }

        // Buckets by core name, in the order they are first met.
        struct Ranked {
            const AutoSelectName* name;
            std::size_t entry;
        };
        std::vector<std::vector<Ranked>> buckets;
        std::unordered_map<std::string, std::size_t> bucketIndex;
        for (const auto& [node, entry] : nodes) {
            // The buckets keep a pointer to this name, so it must stay in place until they have
            // been ranked.
            const AutoSelectName& name = manager.autoSelectNameFor(*node);
            const auto [it, added] = bucketIndex.try_emplace(name.getCoreName(), buckets.size());
            if (added)
                buckets.emplace_back();
            buckets[it->second].push_back({&name, entry});
        }

        for (const std::vector<Ranked>& bucket : buckets) {
            const AutoSelectName* best = bucket.front().name;
            std::vector<std::size_t> winners{bucket.front().entry};
            std::vector<std::size_t> losers;
            // Finds the lowest rank in one sweep. For "report copy", "report", "report copy 2"
            // with powers 1, 0 and 2, "report" ousts the first, which becomes a loser, and the
            // third loses to "report".
            for (std::size_t i = 1; i < bucket.size(); ++i) {
                const int order = best->compareWithSelectName(*bucket[i].name);
                if (order == 0) {
                    winners.push_back(bucket[i].entry);
                } else if (order < 0) {
                    losers.push_back(bucket[i].entry);
                } else {
                    losers.insert(losers.end(), winners.begin(), winners.end());
                    winners = {bucket[i].entry};
                    best = bucket[i].name;
                }
            }
            for (const std::size_t loser : losers) {
                // A never-folder file still competes and can beat others, but when it loses it is
                // passed over here.
                if (m_items[loser].getChoice() == AutoSelectChoice::noPreference) {
                    m_items[loser].setChoice(AutoSelectChoice::alwaysSelect);
                    m_picked[loser] = true;
                }
            }
            // A lone winner stays unselected. Tied ones climb until their ranks or core names
            // differ, they meet in one shared folder, or the chain ends. Parents "A" and "B" fall
            // into separate buckets, so neither file is picked.
            if (winners.size() > 1)
                pending.emplace_back(std::move(winners), level + 1);
        }
    }
}

void AutoSelectGroupSeparator::prepareResult()
{
    AutoselectableItems result;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_picked[i] && !m_items[i].getDuplicateItem()->getAssociatedDuplicateFolder())
            result.push_back(m_items[i].getDuplicateItem());
    // Set even when nothing was picked, so an empty list means a finished separation.
    m_itemsForAutoSelect = std::move(result);
    m_picked.clear();
}

}  // namespace tdl::autoselection
