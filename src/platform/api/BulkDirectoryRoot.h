#pragma once

#include "foundation/Result.h"
#include "platform/api/BulkDirectoryReader.h"

#include <functional>
#include <memory>
#include <string>

namespace tdl::platform {

// The folder a scan starts from, held open for the whole scan so that every
// folder below it is reached from it. Made once per scan root; shared by the
// scan workers, each of which makes its own reader.
class BulkDirectoryRoot {
public:
    virtual ~BulkDirectoryRoot() = default;
    // A new reader with its own buffer (any thread).
    virtual std::unique_ptr<BulkDirectoryReader> makeReader() const = 0;
};

// Opens the folder at `path` (as the user gave it) as a scan root; fails with
// errno. Called on the scan's controller queue.
using BulkDirectoryRootOpener =
    std::function<foundation::Result<std::shared_ptr<BulkDirectoryRoot>, int>(const std::string& path)>;

}  // namespace tdl::platform
