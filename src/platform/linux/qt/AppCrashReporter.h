#pragma once

#include <optional>
#include <string>

namespace tdl::platform {

// The argument with which the crash reporter starts the application again to
// show the alert of a crash: "<executable> --crash-report <report file>".
inline constexpr const char* kCrashReportArgument = "--crash-report";

// Starts the crash reporter when the build asks for it (TANDREL_CRASH_REPORTER),
// with reports under $XDG_CACHE_HOME/tandrel/crashes and this executable as
// the alert's helper; otherwise installs nothing. Call on the main thread once
// the application's identity (AppInfo) is installed. True when started.
bool startAppCrashReporter();

// The report file when the process was started as the crash alert's helper
// with one of the reporter's own reports (which the alert removes after use);
// nothing for any other command line or file.
std::optional<std::string> crashReportToShow(int argc, char** argv);
// `path` when it names a report file ("crash-<pid>.txt", a regular file, no
// link) directly in `folder`.
std::optional<std::string> crashReportIn(const std::string& folder, const std::string& path);

}  // namespace tdl::platform
