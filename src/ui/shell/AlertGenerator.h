#pragma once

#include <functional>
#include <string>

namespace tdl::ui {

// The crash alert, shown by the helper process that a crashed Tandrel starts
// with its report ("tandrel --crash-report <file>"): never from the crashed
// process itself. It counts the crash, offers to relaunch the application, to
// send the report by e-mail or to ignore it, stores the automatic-sending
// switch, and removes the report afterwards. Main thread, with a QApplication
// and the application's identity (AppInfo) and settings store installed.
class AlertGenerator {
public:
    struct Setup {
        std::string reportPath;
        // The program to relaunch.
        std::string executablePath;
        // Where "Report Us..." sends the report.
        std::string supportAddress;
        // Hands a mailto address to the desktop; QDesktopServices while unset.
        std::function<void(const std::string& address)> openAddress;
        // Starts the application anew; a detached QProcess while unset.
        std::function<void(const std::string& executablePath)> relaunch;
    };

    // Runs the alert modally; answers the helper's exit status (0).
    static int showAlert(const Setup& setup);
};

}  // namespace tdl::ui
