#pragma once

// The folder choices of auto-selection and the copy-name separation of one
// group. Files in the user's downloads folder are always selected (unless
// every file of a group lies there); files in the home folder's
// "Movies/iMovie Events", "Movies/iMovie Projects" and the music folder's
// "iTunes" are never selected. The lists are fixed in code and rebuilt from
// the paths service at every preparation; no setting feeds them.
//
// A folder contains a path only on a path-component boundary: "~/Downloads
// Archive/x" is not in "~/Downloads".
//
// One manager is made by the assembly and handed to whoever auto-selects. No
// lock: used on the model's serial queue only (the name-rank cache is
// written during separations).

#include "autoselection/interfaces/AutoSelectChoice.h"
#include "autoselection/interfaces/AutoselectableItem.h"
#include "platform/api/PathsGenerator.h"
#include "platform/api/TextService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tdl::autoselection {

class AutoSelectName;

class AutoSelectManager {
public:
    // Both services are required. The lists are prepared at once.
    AutoSelectManager(std::shared_ptr<const platform::PathsGenerator> paths,
                      std::shared_ptr<const platform::TextService> text);
    ~AutoSelectManager();
    AutoSelectManager(const AutoSelectManager&) = delete;
    AutoSelectManager& operator=(const AutoSelectManager&) = delete;

    // Rebuilds both folder lists from the paths service.
    void prepareForStartByLoadingLatestUserSettings();
    const std::vector<std::string>& alwaysSelectPaths() const { return m_alwaysSelectPaths; }
    const std::vector<std::string>& neverSelectPaths() const { return m_neverSelectPaths; }

    // The choice of the longest folder that contains `path`; an always and a
    // never folder of equal length resolve to always.
    AutoSelectChoice getChoiceUsingUserAutoSelectPathsForPath(std::string_view path) const;
    // Walks `prefixes` from the first: -1 at the first entry not longer than
    // `bound`; else the length of the first entry that contains `path`; -1
    // past the end. A longest match only for arrays ordered longest first.
    static std::int64_t getMaxPrefixLenOfPath(std::string_view path, const std::vector<std::string>& prefixes,
                                              std::int64_t bound);
    // Drops entries shorter than 2 bytes, ends the others with "/", and sorts
    // them longest first.
    static void preparePathsArrayToUse(std::vector<std::string>& paths);

    // Prepares the lists, then the copy-name separation over the unselected
    // files of one group: the files to select, in the order given.
    AutoselectableItems getDuplicateItemsForAutoSelectFromItems(const AutoselectableItems& items);

    // The copy rank of a tree node's auto-selection name (its name without
    // the extension of a file or package): worked out once per distinct name
    // and kept. The reference holds until the next separation starts.
    const AutoSelectName& autoSelectNameFor(const filetree::FileSystemItem& node) const;

    const platform::TextService& textService() const { return *m_text; }

private:
    std::shared_ptr<const platform::PathsGenerator> m_paths;
    std::shared_ptr<const platform::TextService> m_text;
    std::vector<std::string> m_alwaysSelectPaths;
    std::vector<std::string> m_neverSelectPaths;
    // Ranks by auto-selection name. A rank depends on the name alone, so
    // files of one name share it; emptied at the start of a separation once
    // it holds more than kMaxCachedNames.
    static constexpr std::size_t kMaxCachedNames = 1 << 18;
    mutable std::unordered_map<std::string, std::unique_ptr<const AutoSelectName>> m_names;
};

}  // namespace tdl::autoselection
