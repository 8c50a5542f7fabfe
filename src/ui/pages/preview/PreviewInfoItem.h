#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tdl::ui {

// The snapshot of a page's current file that the file information pane
// shows: its two dates as the scan found them, and its path, from which the
// pane reads the last-opened and content-created dates itself.
struct PreviewInfoItem {
    using Date = std::chrono::system_clock::time_point;

    std::optional<Date> creationDate;
    std::optional<Date> modificationDate;
    // The file's path, exact bytes.
    std::string url;
};

}  // namespace tdl::ui
