#pragma once

#include "filetree/scan/FileScannerListener.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::filetree {

// Scans one folder at a time for the scan driver.
class FileScanner {
public:
    virtual ~FileScanner() = default;
    // Starts scanning `folderPath` for `listener`; `scanFolders` are the folders
    // the user chose (all of them stay readable in their own scans). Called on
    // the scan driver's queue.
    virtual void scan(const std::string& folderPath, std::weak_ptr<FileScannerListener> listener,
                      const std::optional<std::vector<std::string>>& scanFolders) = 0;
    // Cancels the running scan, if any; it still ends through completedScanItem.
    virtual void cancel() = 0;
};

}  // namespace tdl::filetree
