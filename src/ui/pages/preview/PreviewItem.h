#pragma once

#include <cstdint>
#include <string>

namespace tdl::ui {

// The snapshot of a page's current file that the preview pane shows: made by
// the page each time its current row changes, never a live row. Main thread.
class PreviewItem {
public:
    virtual ~PreviewItem() = default;
    // Bytes of data.
    virtual std::int64_t size() const = 0;
    // The name shown under the preview (plain text).
    virtual const std::string& title() const = 0;
    // The file's path, exact bytes; empty for an item that has no file.
    virtual const std::string& previewItemURL() const = 0;
};

}  // namespace tdl::ui
