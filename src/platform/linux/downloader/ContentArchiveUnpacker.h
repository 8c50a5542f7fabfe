#pragma once

#include "foundation/Result.h"

#include <cstdint>

namespace tdl::platform {

// Caps on what one archive may unpack to, counted in bytes actually written
// (the sizes an archive declares are checked too, but not trusted).
struct ArchiveLimits {
    std::uint64_t maxEntryBytes = 32ull << 20;
    std::uint64_t maxTotalBytes = 128ull << 20;
};

enum class UnpackFailure {
    unreadableArchive,
    // An absolute name, a ".." or "." component or an empty one.
    unsafeName,
    // A symbolic link entry.
    linkEntry,
    entryTooLarge,
    contentTooLarge,
    writeFailed,
};

// Unpacks zip archives (minizip) below a folder descriptor. Every name is
// checked before anything is written; then folders are made and opened one
// component at a time without following links, and files are created with
// O_EXCL|O_NOFOLLOW (a name met twice fails), mode 0644: nothing of an
// archive is ever made executable. On failure what was written stays; the
// caller removes the folder.
class ContentArchiveUnpacker {
public:
    static foundation::Result<foundation::Ok, UnpackFailure> unpack(int archiveFd, int destinationFd,
                                                                    const ArchiveLimits& limits);
};

}  // namespace tdl::platform
