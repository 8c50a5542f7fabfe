#pragma once

#include <QStringList>

class QPalette;

namespace tdl::ui {

// The one look of the application whatever the desktop theme: the Fusion style
// with a fixed light palette. Applied once at start, on the main thread, before
// the first window is made.
class ApplicationLook {
public:
    ApplicationLook() = delete;
    static void apply();
    // The icon theme file icons come from: the desktop's own, or, where the
    // session names none (no desktop platform theme, only "hicolor"), the
    // first installed of the common full themes; the same one fills in icons
    // the desktop's theme lacks. Nothing changes when none is installed: the
    // icons fall back to the style's.
    static void chooseIconTheme(const QStringList& searchPaths);
    static const QStringList& iconThemeCandidates();
    static QPalette lightPalette();
};

}  // namespace tdl::ui
