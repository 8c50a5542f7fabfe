#pragma once

// What the application model needs of its two grouped categories beyond the
// common sub-model: the duplicates model builds its groups from a duplicate
// search; the same-names model builds from the scanned roots and asks the
// duplicates model which of its files have duplicates. The category layer's
// DuplicatesModel and SameNamesModel implement these.

#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "foundation/OperationQueue.h"
#include "model/items/GroupItemInterface.h"
#include "model/progress/RawScanProgressInfo.h"
#include "model/scan/DuplicatesSearcher.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tdl::model {

// Told by the duplicates model when its groups are built.
class DuplicatesModelDelegate {
public:
    virtual ~DuplicatesModelDelegate() = default;
    virtual void duplicatesModelDidBuildGroups() = 0;
};

// Answers the same-names model which duplicates group holds a file.
class SameNamesModelDataSource {
public:
    virtual ~SameNamesModelDataSource() = default;
    virtual std::shared_ptr<GroupItemInterface> duplicatesGroup(const filetree::FileSystemItem& item) = 0;
};

class DuplicatesModelInterface {
public:
    virtual ~DuplicatesModelInterface() = default;
    // Builds the groups from a search result; a null result builds none (a
    // stopped scan). `operation` is the category operation running the call
    // (checked for a cancel), null when the category is emptied after a stop.
    virtual void buildGroups(std::shared_ptr<DuplicatesSearchResult> result,
                             std::weak_ptr<RawScanProgressListener> progressListener,
                             std::shared_ptr<foundation::BlockOperation> operation) = 0;
    // The duplicates group that holds `item`, or null. Any thread.
    virtual std::shared_ptr<GroupItemInterface> groupForItem(const filetree::FileSystemItem& item) = 0;
    virtual void setDelegate(std::weak_ptr<DuplicatesModelDelegate> delegate) = 0;
};

class SameNamesModelInterface {
public:
    virtual ~SameNamesModelInterface() = default;
    // Builds the groups from the scanned roots; no roots builds none.
    virtual void buildGroups(const std::optional<std::vector<filetree::FolderSystemItemPtr>>& roots,
                             std::weak_ptr<RawScanProgressListener> progressListener,
                             std::shared_ptr<foundation::BlockOperation> operation,
                             std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker> checker) = 0;
    // The duplicates model rebuilt its groups.
    virtual void duplicatesDidChange() = 0;
    virtual void setDuplicatesScanningEnabled(bool enabled) = 0;
    virtual void setMinSameNamesFilesSize(std::int64_t bytes) = 0;
    virtual void setDataSource(std::weak_ptr<SameNamesModelDataSource> dataSource) = 0;
};

}  // namespace tdl::model
