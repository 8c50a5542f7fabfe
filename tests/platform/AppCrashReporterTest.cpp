/*
 * Checks which paths are accepted as crash reports, first by asking crashReportIn() directly and
 * then through a command line given to crashReportToShow(). The files are real ones in a temporary
 * folder, since the answer depends on more than the name.
 */
#include "platform/linux/qt/AppCrashReporter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tdl::platform {
namespace {

using testsupport::TempDir;

// The helper removes the report it shows: only the reporter's own files qualify.
TEST(AppCrashReporter, ShowsOnlyAReportFileOfTheReportFolder)
{
    TempDir dir;
    const std::string folder = dir.folder("crashes");
    const std::string report = dir.fileWithContent("crashes/crash-42.txt", "report");
    dir.fileWithContent("crashes/notes.txt", "mine");
    dir.fileWithContent("elsewhere/crash-43.txt", "mine");
    // The link's own name and place would qualify, but it leads out of the folder; the next line
    // gives a directory a fitting name.
    dir.symlink(dir.pathOf("elsewhere/crash-43.txt"), "crashes/crash-44.txt");
    dir.folder("crashes/crash-45.txt");
    EXPECT_EQ(crashReportIn(folder, report), report);
    for (const char* other : {"crashes/notes.txt", "elsewhere/crash-43.txt", "crashes/crash-44.txt",
                              "crashes/crash-45.txt", "crashes/crash-46.txt"})
        EXPECT_FALSE(crashReportIn(folder, dir.pathOf(other))) << other;

    char program[] = "tandrel";
    char flag[] = "--crash-report";
    char other[] = "--other";
    char* helper[] = {program, flag, nullptr, nullptr};
    std::string reportText = dir.pathOf("elsewhere/crash-43.txt");
    helper[2] = reportText.data();
    EXPECT_FALSE(crashReportToShow(3, helper)) << "not in the reports folder";
    char* plain[] = {program, other, reportText.data(), nullptr};
    EXPECT_FALSE(crashReportToShow(3, plain));
    // With a count of 1 there is no flag or path to look at.
    EXPECT_FALSE(crashReportToShow(1, plain));
}

}  // namespace
}  // namespace tdl::platform
