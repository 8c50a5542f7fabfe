// The real application under a virtual X server, on a fixture folder: the
// scan finishes and every category row of the sidebar reports its figure.
// Runs when TANDREL_E2E=1 (the CI sets it) and xvfb-run is installed.

#include "foundation/SettingsStore.h"
#include "platform/linux/FileSettingsStore.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

using tdl::foundation::StoredArray;
using tdl::foundation::StoredValue;

void writeFile(const std::string& path, std::size_t size, char fill)
{
    std::ofstream out(path, std::ios::binary);
    out << std::string(size, fill);
}

// Skips the test unless the run asks for it and xvfb-run is there; answers xvfb-run.
QString xvfbOrSkip()
{
    const char* enabled = std::getenv("TANDREL_E2E");
    if (!enabled || std::string(enabled) != "1")
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
}

enum class Settings {
    scanTheHomeFolder,
    none
};

// Something for every category: large files, downloads, an installer package,
// a screenshot, two identical files, two files of one name and a burst of
// photos; the settings, when written, scan the home folder.
void makeFixtureHome(tdl::testsupport::TempDir& home, Settings settings = Settings::scanTheHomeFolder)
{
    home.folder("Documents/a");
    home.folder("Documents/b");
    home.folder("Downloads");
    home.folder("Pictures");
    writeFile(home.pathOf("Documents/report.iso"), 3'000'000, 'r');
    writeFile(home.pathOf("Downloads/archive.zip"), 200'000, 'z');
    writeFile(home.pathOf("Downloads/tool.deb"), 150'000, 'd');
    writeFile(home.pathOf("Pictures/Screenshot from 2024-05-01 10-00-00.png"), 60'000, 's');
    writeFile(home.pathOf("Documents/a/copy.bin"), 80'000, 'c');
    writeFile(home.pathOf("Documents/b/copy.bin"), 80'000, 'c');
    // Same names count above the duplicates' minimum size (34,816 bytes).
    writeFile(home.pathOf("Documents/a/notes.txt"), 40'000, 'n');
    writeFile(home.pathOf("Documents/b/notes.txt"), 41'000, 'm');
    // Two photos taken a second apart (their EXIF dates) make a session.
    for (const char* photo : {"ii.heic", "mm.heic"})
        std::filesystem::copy_file(std::string(TDL_TEST_FIXTURES_DIR) + "/photos/" + photo,
                                   home.pathOf(std::string("Pictures/") + photo));
    const std::string config = home.folder(".config");
    home.folder(".local/share");
    if (settings == Settings::none)
        return;
    tdl::platform::FileSettingsStore defaults(config + "/tandrel/settings");
    defaults.setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(home.path())}));
    defaults.setObject("downloadPathsKey", StoredValue(StoredArray{StoredValue(home.pathOf("Downloads"))}));
    ASSERT_TRUE(defaults.synchronize());
}

// The application on the fixture home under xvfb-run with the probe's
// variables; answers its standard output, line by line.
QStringList runApplication(const QString& xvfb, tdl::testsupport::TempDir& home,
                           const std::map<QString, QString>& probe)
{
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.path()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.pathOf(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.pathOf(".local/share")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home.folder(".run")));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const auto& [name, value] : probe)
        environment.insert(name, value);
    app.setProcessEnvironment(environment);
    app.start(xvfb, {QStringLiteral("-a"), QStringLiteral(TANDREL_E2E_EXECUTABLE)});
    EXPECT_TRUE(app.waitForStarted(60'000));
    // A bound for a hang, not a measure: the fixture scans in well under a second.
    EXPECT_TRUE(app.waitForFinished(180'000)) << "the application did not finish";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
    return QString::fromUtf8(app.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// The sidebar's category rows as the probe printed them after the first
// finished scan: title to (bytes, still scanning).
std::map<std::string, std::pair<long long, int>> sidebarRows(const QStringList& lines)
{
    std::map<std::string, std::pair<long long, int>> rows;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 5 && fields[0] == QStringLiteral("row"))
            rows[fields[1].toStdString()] = {fields[2].toLongLong(), fields[4].toInt()};
    }
    return rows;
}

const std::map<QString, QString> kSidebarProbe = {{QStringLiteral("TANDREL_TEST_PROBE"), QStringLiteral("sidebar")},
                                                  {QStringLiteral("TANDREL_TEST_PROBE_QUIT"), QStringLiteral("1")}};

TEST(EndToEnd, ScanOfAFixtureFolderFinishesWithEveryCategoryRowReportingItsFigure)
{
    const QString xvfb = xvfbOrSkip();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";
    tdl::testsupport::TempDir home("tdl-e2e");
    makeFixtureHome(home);
    const QStringList lines = runApplication(xvfb, home, kSidebarProbe);
    ASSERT_TRUE(lines.contains(QStringLiteral("scan-finished"))) << lines.join(QLatin1Char('\n')).toStdString();
    const auto rows = sidebarRows(lines);
    for (const char* title : {"Largest Files", "Downloads", "Installer Packages", "Screenshots", "Duplicate Files",
                              "Same Name Files", "Photo Series", "More Apps"})
        ASSERT_TRUE(rows.count(title)) << title;
    for (const auto& [title, figures] : rows) {
        EXPECT_EQ(figures.second, 0) << title << " still shows its spinner";
        EXPECT_GE(figures.first, 0) << title;
    }
    // With TANDREL_E2E_SIZES=1 every category must have found something (the
    // fixture has files for each); the categories whose search is not built
    // yet stay at 0 until it is.
    if (const char* sizes = std::getenv("TANDREL_E2E_SIZES"); sizes && std::string(sizes) == "1")
        for (const auto& [title, figures] : rows) {
            if (title != "More Apps") {
                EXPECT_GT(figures.first, 0) << title;
            }
        }
}

TEST(EndToEnd, FirstStartWithoutSettingsOnAReadableHomeScansAtOnceAndEveryCategoryShowsItsFigure)
{
    const QString xvfb = xvfbOrSkip();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";
    tdl::testsupport::TempDir home("tdl-e2e-first");
    makeFixtureHome(home, Settings::none);
    ASSERT_FALSE(std::filesystem::exists(home.pathOf(".config/tandrel")));
    const QStringList lines = runApplication(xvfb, home, kSidebarProbe);
    const std::string all = lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("grant-access-shown"))) << all;
    ASSERT_TRUE(lines.contains(QStringLiteral("scan-finished"))) << all;
    const auto rows = sidebarRows(lines);
    for (const char* title : {"Largest Files", "Downloads", "Installer Packages", "Screenshots", "Duplicate Files",
                              "Same Name Files", "Photo Series"}) {
        ASSERT_TRUE(rows.count(title)) << title;
        EXPECT_EQ(rows.at(title).second, 0) << title << " still shows its spinner";
        EXPECT_GT(rows.at(title).first, 0) << title << ": the default folders hold something for it";
    }
}

TEST(EndToEnd, LargestFilesFindsAFileBySearchAndTickingItChangesTheSelectionBar)
{
    const QString xvfb = xvfbOrSkip();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";
    tdl::testsupport::TempDir home("tdl-e2e-page");
    makeFixtureHome(home);
    const QStringList lines = runApplication(xvfb, home,
                                             {{QStringLiteral("TANDREL_TEST_PROBE"), QStringLiteral("page")},
                                              {QStringLiteral("TANDREL_TEST_PROBE_SEARCH"), QStringLiteral("report")}});
    const QString all = lines.join(QLatin1Char('\n'));
    ASSERT_TRUE(lines.contains(QStringLiteral("page-done"))) << all.toStdString();
    std::map<std::string, QStringList> steps;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        steps[fields[0].toStdString()] = fields;
    }
    ASSERT_EQ(steps["page"].size(), 2);
    EXPECT_GT(steps["page"][1].toInt(), 1) << "Largest Files lists the fixture's files";
    ASSERT_EQ(steps["search"].size(), 3);
    EXPECT_EQ(steps["search"][2].toInt(), 1) << "only report.iso has the text in its name";
    ASSERT_EQ(steps["selection"].size(), 3);
    // Before the tick the bar shows no figures (nothing is selected).
    EXPECT_FALSE(steps["selection"][1].contains(QStringLiteral("File"))) << all.toStdString();
    EXPECT_TRUE(steps["selection"][2].contains(QStringLiteral("1 File"))) << steps["selection"][2].toStdString();
    EXPECT_TRUE(steps["selection"][2].contains(QStringLiteral("3 MB"))) << steps["selection"][2].toStdString();
}

TEST(EndToEnd, AFolderAddedAndACategoryUntickedInPreferencesShapeTheNextScan)
{
    const QString xvfb = xvfbOrSkip();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";
    tdl::testsupport::TempDir home("tdl-e2e-settings");
    makeFixtureHome(home);
    // A second folder outside the home, with a file only it holds.
    tdl::testsupport::TempDir second("tdl-e2e-second");
    writeFile(second.pathOf("second-folder.iso"), 2'000'000, 'q');
    const QString folder = QString::fromStdString(second.path());
    const QStringList lines = runApplication(xvfb, home,
                                             {{QStringLiteral("TANDREL_TEST_PROBE"), QStringLiteral("settings")},
                                              {QStringLiteral("TANDREL_TEST_PROBE_FOLDER"), folder}});
    const QString all = lines.join(QLatin1Char('\n'));
    ASSERT_TRUE(lines.contains(QStringLiteral("settings-done"))) << all.toStdString();
    std::map<std::string, std::map<std::string, long long>> sidebar;
    QStringList files;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 3 && fields[0].startsWith(QStringLiteral("sidebar-")))
            sidebar[fields[0].toStdString()][fields[1].toStdString()] = fields[2].toLongLong();
        if (fields[0] == QStringLiteral("page-files"))
            files = fields.mid(1);
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("folder-added\t") + folder)) << all.toStdString();
    EXPECT_GT(sidebar["sidebar-before"]["Screenshots"], 0) << all.toStdString();
    EXPECT_EQ(sidebar["sidebar-after"]["Screenshots"], 0) << "the unticked category still shows what it found";
    EXPECT_TRUE(files.contains(QStringLiteral("second-folder.iso"))) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("report.iso"))) << "the home folder is still scanned";
}

}  // namespace
