#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tdl::ui {

// The snapshot of a page's current file that the preview pane shows: made by
// the page each time its current row changes, never a live row.
struct PreviewItem {
    // Bytes of data.
    std::int64_t size = 0;
    // The name shown over the preview (plain text).
    std::string title;
    // The file's path, exact bytes; none for an item that has no file.
    std::optional<std::string> url;
};

}  // namespace tdl::ui
