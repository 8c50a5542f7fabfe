#pragma once

class QPalette;

namespace tdl::ui {

// The one look of the application whatever the desktop theme: the Fusion style
// with a fixed light palette. Applied once at start, on the main thread, before
// the first window is made.
class ApplicationLook {
public:
    ApplicationLook() = delete;
    static void apply();
    static QPalette lightPalette();
};

}  // namespace tdl::ui
