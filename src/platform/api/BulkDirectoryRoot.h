#pragma once

#include "platform/api/BulkDirectoryReader.h"

#include <memory>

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

}  // namespace tdl::platform
