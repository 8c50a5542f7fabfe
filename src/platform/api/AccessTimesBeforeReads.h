#pragma once

#include "platform/api/FileAttributeReader.h"
#include "platform/api/FileContentReader.h"

#include <cstddef>

namespace tdl::platform {

// The access times of the files this process read while the kernel let the
// read move them, as they were before its first read: what "last opened"
// shows for such a file, so that a preview, a photo's date or a duplicate
// digest never reads as the user opening it.
//
// Our reads set O_NOATIME, which the kernel grants only for the files the
// user owns; a file of another owner in the scanned folders is read as usual
// and the read sets its access time to now. The content reader reports each
// such read: its start with the access time before any byte is read, its end
// with the access time the read left. A file's recorded time is shown while
// its access time is still the one our last read left (or a read of ours is
// still going on); once it differs, someone else opened the file since and
// the fresh time is the truth. A file our reads did not move is not kept.
//
// Keyed by identity, as FileStatus gives it (device as major << 32 | minor).
// Process-wide (reads of one file come from the preview, the photo dates and
// the duplicate search alike) and thread-safe; it outlives rescans.
class AccessTimesBeforeReads {
public:
    using Date = FileStatus::Date;

    AccessTimesBeforeReads() = delete;

    // A read of `file` starts; `current` is its access time now, before any
    // byte of this read.
    static void readStarts(const FileIdentity& file, Date current);
    // That read ended (its last byte was read); `current` is the access time
    // it left.
    static void readEnded(const FileIdentity& file, Date current);
    // The access time to show for `file` whose access time is `current` now.
    static Date shown(const FileIdentity& file, Date current);

    // Files kept (benchmarks, tests).
    static std::size_t size();
    // Forgets every file (tests).
    static void clear();
};

}  // namespace tdl::platform
