#pragma once

#include "platform/linux/downloader/HTMLDownloaderCustomData.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tdl::platform {

// What the client shows now: the newest unpacked bundle or the built-in page.
// The downloader hands it out as a shared immutable object and replaces it
// whole, so a reader on any thread sees one complete description; the custom
// data is made on its first read (under a lock) and kept.
class HTMLDownloaderContentData {
public:
    struct Size {
        double width = 0;
        double height = 0;
        bool operator==(const Size&) const = default;
    };

    bool embeddedContent = false;
    int version = 0;
    int majorVersion = 0;
    std::optional<std::string> customDataValue;
    // File URLs (file:///...) of the page and of the bundle folder.
    std::optional<std::string> htmlURL;
    std::optional<std::string> contentFolderURL;
    Size contentSize;

    // Parsed from `customDataValue` on first read; a later change of
    // `customDataValue` does not rebuild it.
    const HTMLDownloaderCustomData& customData() const;
    // `contentFolderURL` with `name` appended as a path component; nothing
    // when either is absent.
    std::optional<std::string> localUrlOfRemoteContentWithName(const std::optional<std::string>& name) const;

private:
    mutable std::once_flag m_customDataOnce;
    mutable std::unique_ptr<HTMLDownloaderCustomData> m_customData;
};

// The file URL of an absolute path, every byte outside the unreserved set and
// "/" percent-encoded.
std::string fileUrlOfPath(const std::string& path);

}  // namespace tdl::platform
