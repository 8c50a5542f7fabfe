#pragma once

// The biggest-files category: the 1000 largest files of the scan (by logical
// size; a package counts as one file of its contents' total), none under
// model::minBiggestFileSize and none marked as excluded content.
//
// The search keeps at most 1000 candidates: once that many are in, they form
// a heap with the smallest on top, whose size is the running threshold; only a
// file larger than it gets in, in the place of the smallest. One sort at the
// end orders them. Files of equal size at the cut are taken in no defined order.
//
// takeScanResult runs on the category operation queue; everything else on
// the model queue (see AppCommonSubModelAbstract).

#include "model/app/AppCommonSubModelAbstract.h"

#include <cstdint>
#include <vector>

namespace tdl::categories {

class BiggestModel final : public model::AppCommonSubModelAbstract {
public:
    static constexpr const char* kSortOptionKey = "BiggestModel";

    BiggestModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                 std::shared_ptr<model::SettingsModel> settingsModel);

    model::DisplayElement element() const override { return model::DisplayElement::biggestFiles; }
    // Without an operation nothing is added.
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                        const std::shared_ptr<foundation::BlockOperation>& operation,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker) override;
    void reset(bool scanningEnabled) override;

    std::size_t maxItemsCount() const { return m_maxItemsCount; }
    // The running threshold of the last search (bytes): the smallest candidate
    // kept once the list was full.
    std::int64_t minSize() const { return m_minSize; }
    // The last search's candidates (at most maxItemsCount()), largest first
    // after the search.
    const std::vector<filetree::FileSystemItemPtr>& items() const { return m_items; }

private:
    void consider(const filetree::FileSystemItemPtr& item);

    std::size_t m_maxItemsCount = 1000;
    std::int64_t m_minSize = 0;
    std::vector<filetree::FileSystemItemPtr> m_items;
};

}  // namespace tdl::categories
