#pragma once

#include <QString>

class QWidget;

namespace tdl::uitest {

// Writes a picture of the widget to <dir>/<name>.png when the screenshot
// folder is set (TANDREL_SCREENSHOTS_DIR, as `make screenshots` does); else
// only renders it. Answers false when writing failed.
bool saveScreenshot(QWidget& widget, const QString& name);
// Shows the widget and saves it without a focus frame, as a bar looks on a
// page whose list holds the focus.
bool saveUnfocusedScreenshot(QWidget& widget, const QString& name);
// The same of a window with another top-level window over it (a tool
// window), each drawn where it stands on the screen.
bool saveScreenshot(QWidget& window, QWidget& over, const QString& name);

}  // namespace tdl::uitest
