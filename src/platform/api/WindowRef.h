#pragma once

namespace tdl::platform {

// A window of the user interface, passed through the layers below it without
// being looked at: the widget layer puts its own window pointer in and takes
// it out again. An empty reference means no window.
struct WindowRef {
    const void* handle = nullptr;

    explicit operator bool() const { return handle != nullptr; }
    bool operator==(const WindowRef&) const = default;
};

}  // namespace tdl::platform
