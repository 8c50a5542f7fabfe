#pragma once

// The duplicate search as the scan driver sees it. The category layer
// implements it (DuplicatesSearcherImpl) and defines what the result holds;
// the driver and the application model only pass the result on to the
// duplicates model.
//
//     searcher->addItems(batch, checker);     // any thread, during the scan
//     searcher->start(listener);              // once, after the last folder
//     searcher->cancel();                     // the user stopped the scan
//
// The listener is held weakly and hears progress, the result (also a partial
// one after a cancel) and the end, on the searcher's own threads.

#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "filetree/tree/FileSystemItem.h"
#include "model/progress/ItemsProcessStateData.h"

#include <memory>
#include <vector>

namespace tdl::model {

// Files by logical size and content key. Its contents are the category layer's
// (a size-and-digest storage); this base only lets the model hand it on.
class DuplicatesSearchResult {
public:
    virtual ~DuplicatesSearchResult() = default;
};

class DuplicatesSearcher;

class DuplicatesSearcherListener {
public:
    virtual ~DuplicatesSearcherListener() = default;
    virtual void searcherDidUpdateProgress(DuplicatesSearcher& searcher, const ItemsProcessStateData& progress) = 0;
    virtual void searcherDidCollectResult(DuplicatesSearcher& searcher,
                                          std::shared_ptr<DuplicatesSearchResult> result) = 0;
    // True when the search has ended; false when a second start was refused.
    virtual void searcherDidFinish(DuplicatesSearcher& searcher, bool finished) = 0;
};

class DuplicatesSearcher {
public:
    virtual ~DuplicatesSearcher() = default;
    virtual void addItems(std::vector<filetree::FileSystemItemPtr> items,
                          std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> checker) = 0;
    virtual void start(std::weak_ptr<DuplicatesSearcherListener> listener) = 0;
    virtual void cancel() = 0;
};

}  // namespace tdl::model
