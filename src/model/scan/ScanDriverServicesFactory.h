#pragma once

// Where a scan driver (FullScanLogicModel) gets the two services it owns: a
// new file scanner and a new duplicate searcher for every driver. The model
// factory implements it in the application; tests hand in fakes.

#include "filetree/scan/FileScanner.h"
#include "model/scan/DuplicatesSearcher.h"

#include <cstdint>
#include <memory>

namespace tdl::model {

class ScanDriverServicesFactory {
public:
    virtual ~ScanDriverServicesFactory() = default;
    // A scanner that nobody else uses; the driver scans its folders through it
    // one after another.
    virtual std::shared_ptr<filetree::FileScanner> makeFileScanner() = 0;
    // A searcher for one scan; files with a logical size below
    // `minLogicalFileSize` (bytes) take no part.
    virtual std::shared_ptr<DuplicatesSearcher> makeDuplicatesSearcher(std::int64_t minLogicalFileSize) = 0;
};

}  // namespace tdl::model
