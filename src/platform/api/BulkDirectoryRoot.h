#pragma once

#include "foundation/Result.h"
#include "platform/api/BulkDirectoryReader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tdl::platform {

// Which folder a scan root was, read from its descriptor when the scan opened
// it; removal later checks that the root is still that folder. A mount ID of
// 0 means the kernel did not give one (before 5.8).
struct ScanRootIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t mountId = 0;

    bool operator==(const ScanRootIdentity&) const = default;
};

// The folder a scan starts from, held open for the whole scan so that every
// folder below it is reached from it. Made once per scan root; shared by the
// scan workers, each of which makes its own reader.
class BulkDirectoryRoot {
public:
    virtual ~BulkDirectoryRoot() = default;
    // A new reader with its own buffer (any thread).
    virtual std::unique_ptr<BulkDirectoryReader> makeReader() const = 0;
    // The opened folder's identity; nothing when it could not be read.
    virtual std::optional<ScanRootIdentity> identity() const = 0;
};

// Opens the folder at `path` (as the user gave it) as a scan root; fails with
// errno. Called on the scan's controller queue.
using BulkDirectoryRootOpener =
    std::function<foundation::Result<std::shared_ptr<BulkDirectoryRoot>, int>(const std::string& path)>;

}  // namespace tdl::platform
