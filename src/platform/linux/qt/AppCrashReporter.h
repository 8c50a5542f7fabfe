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

// The report file when the process was started as the crash alert's helper.
std::optional<std::string> crashReportToShow(int argc, char** argv);

}  // namespace tdl::platform
