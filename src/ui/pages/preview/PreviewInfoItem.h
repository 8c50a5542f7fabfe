#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tdl::ui {

// The snapshot of a page's current file that the file information pane
// shows: its two dates as the scan found them, and its path, from which the
// pane reads the last-opened and content-created dates itself. Main thread.
class PreviewInfoItem {
public:
    using Date = std::chrono::system_clock::time_point;

    virtual ~PreviewInfoItem() = default;
    virtual std::optional<Date> creationDate() const = 0;
    virtual std::optional<Date> modificationDate() const = 0;
    // The file's path, exact bytes.
    virtual const std::string& url() const = 0;
};

}  // namespace tdl::ui
