#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tdl::filetree {

// Reads the date a photo was taken (HEIF boxes, JPEG EXIF). The photo reader
// lives in a higher layer; it installs itself here at start-up so that tree
// nodes can load the date lazily. Without an installed reader every photo
// answers no date.
class PhotoDateReader {
public:
    using Date = std::chrono::system_clock::time_point;

    virtual ~PhotoDateReader() = default;
    // The capture date of the photo at `path`; empty when it has no readable
    // date. Called from any thread, possibly while a node's lock is held.
    virtual std::optional<Date> creationDate(const std::string& path) const = 0;

    // Installs the process-wide reader (a ProcessWide object): once, at start,
    // before the scan threads run; null removes it (tests).
    static void install(std::shared_ptr<const PhotoDateReader> reader);
    static std::shared_ptr<const PhotoDateReader> installed();
};

}  // namespace tdl::filetree
