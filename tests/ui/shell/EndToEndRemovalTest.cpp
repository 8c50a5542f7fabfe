// The whole road of a removal in the real application under a virtual X
// server: the scan of a fixture home, two files ticked on Largest Files, Next,
// the remove sheet moving them to the Trash. One goes to the Trash with its
// .trashinfo and leaves the page and the figures; the other sits in a
// read-only folder and is shown under "Not Removed" with its reason. Nothing
// else in the home changes. Runs when TANDREL_E2E=1 (the CI sets it) and
// xvfb-run is installed.
//
// Root may remove from a read-only folder, so as root the application runs
// as an unprivileged user (setpriv) on a fixture it owns; without setpriv
// only the file that can be removed is ticked.

#include "foundation/SettingsStore.h"
#include "platform/linux/FileSettingsStore.h"
#include "support/ChecksumListing.h"
#include "support/FolderListing.h"
#include "support/TempDir.h"
#include "ui/support/AppHome.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tdl::foundation::StoredArray;
using tdl::foundation::StoredValue;

constexpr uid_t kUnprivileged = 65534;
const std::string kRemovable = "Big report 100%.iso";
const std::string kUnremovable = "kept.iso";

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture: a home with files the removal may and may not take.
struct FixtureHome : tdl::uitest::AppHome {
    FixtureHome() : AppHome("tdl-e2e-remove")
    {
        root.folder("home/Documents");
        root.folder("home/Downloads");
        root.folder("home/Music");
        root.folder("home/Locked");
        root.file("home/Documents/" + kRemovable, 2'000'000);
        root.file("home/Documents/notes.txt", 50'000);
        root.file("home/Downloads/archive.zip", 300'000);
        root.file("home/Music/song.flac", 400'000);
        root.file("home/Locked/" + kUnremovable, 1'500'000);
        root.file("home/Locked/beside.txt", 20'000);
        root.symlink("Documents/notes.txt", "home/notes link");
        tdl::platform::FileSettingsStore defaults(config + "/tandrel/settings");
        defaults.setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(home)}));
        defaults.setObject("downloadPathsKey", StoredValue(StoredArray{StoredValue(home + "/Downloads")}));
        // Permanent removal was chosen last time: the Trash is picked in the sheet's menu.
        defaults.setObject("removeMode", StoredValue(std::int64_t{1}));
        EXPECT_TRUE(defaults.synchronize());
        // Last: the folder cannot take new entries any more.
        root.chmod("home/Locked", 0555);
    }
    ~FixtureHome() { root.chmod("home/Locked", 0755); }

    // Gives the whole fixture to `uid`, links included.
    void giveTo(uid_t uid) const
    {
        ASSERT_EQ(::lchown(root.path().c_str(), uid, uid), 0);
        for (const auto& entry : fs::recursive_directory_iterator(root.path()))
            ASSERT_EQ(::lchown(entry.path().c_str(), uid, uid), 0) << entry.path();
    }
};

struct AppRun {
    QStringList lines;
    QString errors;
};

// The environment of the remove probe on `home`, ticking `tick`.
QProcessEnvironment probeEnvironment(const tdl::uitest::AppHome& home, const QStringList& tick)
{
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("TANDREL_TEST_PROBE"), QStringLiteral("remove"));
    environment.insert(QStringLiteral("TANDREL_TEST_PROBE_TICK"), tick.join(QLatin1Char('\n')));
    return environment;
}

AppRun runCommand(const QStringList& command, const QProcessEnvironment& environment);

// The application on the fixture under xvfb-run, driven by the remove probe;
// with `setpriv`, both run as the unprivileged user.
AppRun runApplication(const QString& xvfb, const FixtureHome& fixture, const QStringList& tick, const QString& setpriv)
{
    QStringList command{xvfb, QStringLiteral("-a"), QStringLiteral(TANDREL_E2E_EXECUTABLE)};
    if (!setpriv.isEmpty()) {
        const QString id = QString::number(kUnprivileged);
        command = QStringList{setpriv, QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                              QStringLiteral("--clear-groups"), QStringLiteral("--")} +
            command;
    }
    return runCommand(command, probeEnvironment(fixture, tick));
}

// Runs `command` (program first) to its end and answers what it printed.
AppRun runCommand(const QStringList& command, const QProcessEnvironment& environment)
{
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(command.front(), command.mid(1));
    EXPECT_TRUE(app.waitForStarted(60'000));
    // A bound for a hang, not a measure: each step of the probe has its own.
    EXPECT_TRUE(app.waitForFinished(600'000)) << "the application did not finish";
    AppRun run;
    run.errors = QString::fromUtf8(app.readAllStandardError());
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << run.errors.toStdString();
    run.lines = QString::fromUtf8(app.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

// The probe's lines by their first field; a field that repeats keeps its last line.
std::map<std::string, QStringList> byTag(const QStringList& lines)
{
    std::map<std::string, QStringList> tags;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        tags[fields[0].toStdString()] = fields;
    }
    return tags;
}

// The first size of a text such as "3.5 MB", in bytes (decimal units).
double firstSize(const QString& text)
{
    static const QRegularExpression size(QStringLiteral("([0-9]+(?:[.,][0-9]+)?)\\s*(bytes|KB|MB|GB)"));
    const auto match = size.match(text);
    if (!match.hasMatch())
        return -1;
    const QString unit = match.captured(2);
    const double scale = unit == QLatin1String("GB") ? 1e9
        : unit == QLatin1String("MB")                ? 1e6
        : unit == QLatin1String("KB")                ? 1e3
                                                     : 1;
    return match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * scale;
}

// Nothing else in the home changed: only `gone` left, and only the home's
// Trash may have come (when `trashMayCome`).
void expectOnlyGone(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
                    const std::string& gone, bool trashMayCome)
{
    for (const auto& [path, entry] : before) {
        if (path == gone) {
            EXPECT_EQ(after.count(path), 0u) << path;
            continue;
        }
        ASSERT_EQ(after.count(path), 1u) << path << " is gone";
        EXPECT_EQ(after.at(path), entry) << path << " changed";
    }
    for (const auto& [path, entry] : after)
        if (!before.count(path)) {
            EXPECT_TRUE(trashMayCome && (path == ".local/share/Trash" || path.rfind(".local/share/Trash/", 0) == 0))
                << path << " appeared";
        }
}

// xvfb-run when the end-to-end tests are asked for (TANDREL_E2E=1), else empty.
QString xvfbWhenAsked()
{
    const char* enabled = std::getenv("TANDREL_E2E");
    return enabled && std::string(enabled) == "1" ? QStandardPaths::findExecutable(QStringLiteral("xvfb-run"))
                                                  : QString();
}

// The application on `fixture` under xvfb-run, driven along the grouped road
// on `category`, ticking `tick` in its first group.
AppRun runGroupedRoad(const QString& xvfb, const tdl::uitest::AppHome& fixture, const QString& tick,
                      const QString& category)
{
    QProcessEnvironment environment = probeEnvironment(fixture, {tick});
    environment.insert(QStringLiteral("TANDREL_TEST_PROBE"), QStringLiteral("grouped"));
    environment.insert(QStringLiteral("TANDREL_TEST_PROBE_CATEGORY"), category);
    return runCommand({xvfb, QStringLiteral("-a"), QStringLiteral(TANDREL_E2E_EXECUTABLE)}, environment);
}

TEST(EndToEnd, RemovalMovesATickedFileToTheTrashAndShowsTheOneInAReadOnlyFolderAsNotRemoved)
{
    const QString xvfb = xvfbWhenAsked();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";

    FixtureHome fixture;
    QString setpriv;
    bool withUnremovable = true;
    if (::geteuid() == 0) {
        setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) {
            withUnremovable = false;
            std::printf("[ NOTE     ] running as root without setpriv: the read-only folder would not refuse, "
                        "so the file in it is not ticked\n");
        } else {
            fixture.giveTo(kUnprivileged);
        }
    }
    const std::string removable = fixture.home + "/Documents/" + kRemovable;
    const std::map<std::string, std::string> before = tdl::testsupport::folderListing(fixture.home);
    const std::string removedEntry = before.at("Documents/" + kRemovable);
    QStringList tick{QString::fromStdString(kRemovable)};
    if (withUnremovable)
        tick << QString::fromStdString(kUnremovable);

    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    const AppRun run = runApplication(xvfb, fixture, tick, setpriv);
    const QDateTime ended = QDateTime::currentDateTime().addSecs(1);
    const std::string all = run.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(run.lines.contains(QStringLiteral("remove-done"))) << all << "\n" << run.errors.toStdString();
    auto tags = byTag(run.lines);

    // The sheet was set to the Trash.
    ASSERT_EQ(tags["sheet"].size(), 5) << all;
    EXPECT_EQ(tags["sheet"][1], QStringLiteral("Confirm Removal"));
    EXPECT_EQ(tags["sheet"][2], QStringLiteral("Delete Permanently")) << "the stored mode";
    EXPECT_EQ(tags["sheet"][3], QStringLiteral("Move to Trash")) << "the mode chosen in the menu";

    // The rows under their results; the failure explains itself.
    std::map<QString, QStringList> results;
    for (const QString& line : run.lines)
        if (line.startsWith(QStringLiteral("result\t")))
            results[line.section(QLatin1Char('\t'), 2, 2)] = line.split(QLatin1Char('\t'));
    ASSERT_EQ(results.size(), static_cast<std::size_t>(tick.size())) << all;
    const QStringList& removed = results[QString::fromStdString(kRemovable)];
    ASSERT_EQ(removed.size(), 4) << all;
    if (withUnremovable) {
        EXPECT_EQ(removed[1], QStringLiteral("Removed")) << all;
        const QStringList& kept = results[QString::fromStdString(kUnremovable)];
        ASSERT_EQ(kept.size(), 4) << all;
        EXPECT_EQ(kept[1], QStringLiteral("Not Removed")) << all;
        EXPECT_FALSE(kept[3].isEmpty()) << all;
        EXPECT_NE(kept[3], QStringLiteral("(no explanation opened)")) << all;
        // The reason names the file and the folder's read-only permission.
        EXPECT_TRUE(kept[3].contains(QStringLiteral("\"kept.iso\"")) &&
                    kept[3].contains(QStringLiteral("Read Only permission")))
            << kept[3].toStdString();
    }
    EXPECT_TRUE(removed[3].isEmpty()) << all;

    // The file is in the Trash, unchanged, with its .trashinfo.
    const std::string trash = fixture.data + "/Trash";
    const fs::path trashed = trash + "/files/" + kRemovable;
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(trashed))) << trashed;
    EXPECT_FALSE(fs::exists(fs::symlink_status(removable)));
    const std::map<std::string, std::string> trashFiles = tdl::testsupport::folderListing(trash + "/files");
    ASSERT_EQ(trashFiles.count(kRemovable), 1u);
    EXPECT_EQ(trashFiles.at(kRemovable), removedEntry);
    const std::string info = readAll(trash + "/info/" + kRemovable + ".trashinfo");
    const QRegularExpression infoFormat(QStringLiteral(
        "^\\[Trash Info\\]\\nPath=([^\\n]+)\\nDeletionDate=(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)\\n$"));
    const auto match = infoFormat.match(QString::fromStdString(info));
    ASSERT_TRUE(match.hasMatch()) << info;
    const QString encoded = match.captured(1);
    EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toUtf8()).toStdString(), removable) << info;
    EXPECT_TRUE(encoded.startsWith(QLatin1Char('/'))) << info;
    EXPECT_FALSE(encoded.contains(QLatin1Char(' '))) << info;
    EXPECT_TRUE(encoded.contains(QStringLiteral("%20")) && encoded.contains(QStringLiteral("%25"))) << info;
    const QDateTime deleted = QDateTime::fromString(match.captured(2), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    ASSERT_TRUE(deleted.isValid()) << info;
    EXPECT_LE(started, deleted) << info;
    EXPECT_LE(deleted, ended) << info;

    // The page lost the removed file and kept the other; the figures dropped.
    ASSERT_EQ(tags["page-before"].size(), 3) << all;
    ASSERT_EQ(tags["page-after"].size(), 3) << all;
    EXPECT_EQ(tags["page-after"][1].toInt(), tags["page-before"][1].toInt() - 1) << all;
    const QStringList filesAfter = tags["page-files"];
    EXPECT_FALSE(filesAfter.contains(QString::fromStdString(kRemovable))) << all;
    if (withUnremovable) {
        EXPECT_TRUE(filesAfter.contains(QString::fromStdString(kUnremovable))) << all;
    }
    ASSERT_EQ(tags["page-ticked"].size(), 2) << all;
    const double barTicked = firstSize(tags["page-ticked"][1]);
    EXPECT_GT(barTicked, 0) << all;
    EXPECT_LT(firstSize(tags["page-after"][2]), barTicked) << all;
    ASSERT_EQ(tags["sidebar-before"].size(), 3) << all;
    ASSERT_EQ(tags["sidebar-after"].size(), 3) << all;
    EXPECT_EQ(tags["sidebar-before"][1].toLongLong() - tags["sidebar-after"][1].toLongLong(), 2'000'000) << all;
    EXPECT_NE(tags["sidebar-before"][2], tags["sidebar-after"][2]) << all;

    // Nothing else in the home changed: only the removed file left, only the Trash came.
    expectOnlyGone(before, tdl::testsupport::folderListing(fixture.home), "Documents/" + kRemovable, true);
}

// ---- A folder holding a bind mount

// A home whose Downloads hold a package folder with a bind mount of a folder
// outside the home deep inside it, and a plain file beside it.
struct MountHome : tdl::uitest::AppHome {
    MountHome() : AppHome("tdl-e2e-mount")
    {
        root.file("home/Downloads/package/setup.bin", 800'000);
        root.file("home/Downloads/package/inner/readme.txt", 5'000);
        mountPoint = root.folder("home/Downloads/package/inner/mnt");
        root.file("home/Downloads/archive.zip", 300'000);
        root.fileWithContent("victim/precious.dat", std::string(900'000, 'p'));
        root.fileWithContent("victim/deep/notes.txt", "not part of the package");
        victim = root.pathOf("victim");
        tdl::platform::FileSettingsStore defaults(config + "/tandrel/settings");
        defaults.setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(home)}));
        defaults.setObject("downloadPathsKey", StoredValue(StoredArray{StoredValue(home + "/Downloads")}));
        EXPECT_TRUE(defaults.synchronize());
    }
    std::string mountPoint, victim;
};

// The command prefix that runs a program in a mount namespace of its own in
// which `victim` is bound at `target`; empty, with the reason in `why`, where
// none can be made here. Root makes a plain mount namespace, another user a
// user namespace in which it is root. Nothing outside sees the mount.
QStringList bindMountPrefix(const std::string& victim, const std::string& target, std::string& why)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        why = "unshare (util-linux) is not installed";
        return {};
    }
    QStringList prefix{unshare};
    if (::geteuid() != 0)
        prefix << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    prefix << QStringLiteral("--mount") << QStringLiteral("--propagation") << QStringLiteral("private")
           << QStringLiteral("--") << QStringLiteral("sh") << QStringLiteral("-c")
           << QStringLiteral("mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\"") << QStringLiteral("sh")
           << QString::fromStdString(victim) << QString::fromStdString(target);
    QProcess trial;
    trial.start(prefix.front(), prefix.mid(1) << QStringLiteral("true"));
    if (!trial.waitForFinished(60'000) || trial.exitStatus() != QProcess::NormalExit || trial.exitCode() != 0) {
        why = "no private mount namespace with a bind mount can be made here: " +
            QString::fromUtf8(trial.readAllStandardError()).trimmed().toStdString();
        return {};
    }
    return prefix;
}

// The package folder is ticked on the Downloads page with the file beside it
// and removed in `mode`: the folder stays whole with its reason on its row,
// the mounted files are untouched, the file goes.
void removeAFolderHoldingABindMount(const QString& xvfb, bool permanently)
{
    MountHome fixture;
    std::string why;
    const QStringList prefix = bindMountPrefix(fixture.victim, fixture.mountPoint, why);
    if (prefix.isEmpty())
        GTEST_SKIP() << why;
    const auto victimBefore = tdl::testsupport::checksumListing(fixture.victim);
    ASSERT_EQ(victimBefore.size(), 3u);  // two files and the folder between them
    const std::map<std::string, std::string> before = tdl::testsupport::folderListing(fixture.home);

    QProcessEnvironment environment =
        probeEnvironment(fixture, {QStringLiteral("package"), QStringLiteral("archive.zip")});
    environment.insert(QStringLiteral("TANDREL_TEST_PROBE_PAGE"), QStringLiteral("downloads"));
    if (permanently)
        environment.insert(QStringLiteral("TANDREL_TEST_PROBE_MODE"), QStringLiteral("permanently"));
    const AppRun run = runCommand(
        prefix + QStringList{xvfb, QStringLiteral("-a"), QStringLiteral(TANDREL_E2E_EXECUTABLE)}, environment);
    const std::string all = run.lines.join(QLatin1Char('\n')).toStdString();

    // The mounted files are intact, whatever else happened.
    EXPECT_EQ(tdl::testsupport::checksumListing(fixture.victim), victimBefore);
    const std::string trashFiles = fixture.data + "/Trash/files";
    EXPECT_FALSE(fs::exists(trashFiles + "/package"));

    // Each row under its result, the refused one with its reason.
    std::map<QString, QStringList> results;
    for (const QString& line : run.lines)
        if (line.startsWith(QStringLiteral("result\t")))
            results[line.section(QLatin1Char('\t'), 2, 2)] = line.split(QLatin1Char('\t'));
    ASSERT_EQ(results.size(), 2u) << all << "\n" << run.errors.toStdString();
    const QStringList& folder = results[QStringLiteral("package")];
    const QStringList& file = results[QStringLiteral("archive.zip")];
    ASSERT_EQ(folder.size(), 4) << all;
    ASSERT_EQ(file.size(), 4) << all;
    EXPECT_EQ(file[1], QStringLiteral("Removed")) << all;
    EXPECT_EQ(folder[1], QStringLiteral("Not Removed")) << all;
    EXPECT_TRUE(folder[3].contains(QStringLiteral("mounted")) && folder[3].contains(QStringLiteral("inner/mnt")))
        << folder[3].toStdString();
    EXPECT_TRUE(run.lines.contains(QStringLiteral("remove-done"))) << all;

    // In the home only the file left (and a Trash came).
    expectOnlyGone(before, tdl::testsupport::folderListing(fixture.home), "Downloads/archive.zip", !permanently);
    EXPECT_EQ(fs::exists(trashFiles + "/archive.zip"), !permanently);
}

TEST(EndToEnd, RemovalLeavesAFolderHoldingABindMountWholeAndTheMountedFilesIntactInEitherMode)
{
    const QString xvfb = xvfbWhenAsked();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";
    for (const bool permanently : {false, true}) {
        SCOPED_TRACE(permanently ? "permanently" : "into the Trash");
        removeAFolderHoldingABindMount(xvfb, permanently);
        if (IsSkipped())
            return;
    }
}

// A home with files that share a name: two notes.txt and two report.pdf,
// each pair of different contents (same-name groups, not duplicates).
struct SameNameHome : tdl::uitest::AppHome {
    SameNameHome() : AppHome("tdl-e2e-samename")
    {
        root.folder("home/Documents");
        root.folder("home/Backup");
        root.folder("home/Music");
        // Above the smallest size the search looks at (34,816 bytes); another
        // size, so the two are not copies.
        root.file("home/Documents/notes.txt", 300'000);
        root.file("home/Backup/notes.txt", 200'000);
        // A second group, which stays.
        root.file("home/Documents/report.pdf", 400'000);
        root.file("home/Backup/report.pdf", 100'000);
        root.file("home/Music/song.flac", 400'000);
        tdl::platform::FileSettingsStore defaults(config + "/tandrel/settings");
        defaults.setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(home)}));
        EXPECT_TRUE(defaults.synchronize());
    }
};

// Same Name Files: the file ticked in the chosen group goes to the Trash, its
// namesake stays, the group leaves the list and the sidebar figure drops.
TEST(EndToEnd, SameNameFilesRemovesOnlyTheTickedFile)
{
    const QString xvfb = xvfbWhenAsked();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";

    SameNameHome fixture;
    const AppRun run =
        runGroupedRoad(xvfb, fixture, QStringLiteral("notes.txt@Backup"), QStringLiteral("sameNameFiles"));
    const std::string all = run.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(run.lines.contains(QStringLiteral("remove-done"))) << all << "\n" << run.errors.toStdString();
    auto tags = byTag(run.lines);

    ASSERT_EQ(tags["grouped-before-files"].size(), 3) << "the larger group comes first: " << all;
    EXPECT_TRUE(tags["grouped-before-files"].contains(QStringLiteral("notes.txt@Backup"))) << all;
    EXPECT_TRUE(tags["grouped-before-files"].contains(QStringLiteral("notes.txt@Documents"))) << all;
    ASSERT_EQ(tags["grouped-before"].size(), 3) << all;
    ASSERT_EQ(tags["grouped-after"].size(), 3) << all;
    EXPECT_EQ(tags["grouped-before"][1], QStringLiteral("2")) << all;
    EXPECT_EQ(tags["grouped-after"][1], QStringLiteral("1")) << "a name left once is no group: " << all;

    std::map<QString, QString> results;
    for (const QString& line : run.lines)
        if (line.startsWith(QStringLiteral("result\t")))
            results[line.section(QLatin1Char('\t'), 2, 2)] = line.section(QLatin1Char('\t'), 1, 1);
    ASSERT_EQ(results.size(), 1u) << all;
    ASSERT_EQ(results.count(QStringLiteral("notes.txt")), 1u) << all;
    EXPECT_NE(results[QStringLiteral("notes.txt")], QStringLiteral("Not Removed")) << all;

    EXPECT_FALSE(fs::exists(fs::symlink_status(fixture.home + "/Backup/notes.txt")));
    EXPECT_EQ(fs::file_size(fixture.home + "/Documents/notes.txt"), 300'000u) << "the namesake stays";
    EXPECT_EQ(fs::file_size(fixture.data + "/Trash/files/notes.txt"), 200'000u);
    ASSERT_EQ(tags["grouped-before-sidebar"].size(), 3) << all;
    ASSERT_EQ(tags["grouped-after-sidebar"].size(), 3) << all;
    EXPECT_GE(tags["grouped-before-sidebar"][1].toLongLong() - tags["grouped-after-sidebar"][1].toLongLong(), 200'000)
        << all;
}

// A home with two photo series: two JPEGs taken at one moment (stored in
// either byte order, so not copies) and two HEIF photos taken a second apart.
struct PhotoSeriesHome : tdl::uitest::AppHome {
    PhotoSeriesHome() : AppHome("tdl-e2e-photos")
    {
        root.folder("home/Pictures/2019");
        root.folder("home/Pictures/2021");
        for (const char* photo : {"ii.jpg", "mm.jpg"})
            fs::copy_file(std::string(TDL_TEST_FIXTURES_DIR) + "/photos/" + photo, home + "/Pictures/2019/" + photo);
        for (const char* photo : {"ii.heic", "mm.heic"})
            fs::copy_file(std::string(TDL_TEST_FIXTURES_DIR) + "/photos/" + photo, home + "/Pictures/2021/" + photo);
        tdl::platform::FileSettingsStore defaults(config + "/tandrel/settings");
        defaults.setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(home)}));
        EXPECT_TRUE(defaults.synchronize());
    }
};

// Photo Series: Select All in the chosen series (after its warning) ticks
// every photo of it, and every one goes to the Trash; the series leaves the
// list, the other stays whole, and the sidebar figure drops.
TEST(EndToEnd, APhotoSeriesSelectedWholeGoesToTheTrashWhole)
{
    const QString xvfb = xvfbWhenAsked();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";

    PhotoSeriesHome fixture;
    const AppRun run = runGroupedRoad(xvfb, fixture, QStringLiteral("all"), QStringLiteral("photosessions"));
    const std::string all = run.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(run.lines.contains(QStringLiteral("remove-done"))) << all << "\n" << run.errors.toStdString();
    auto tags = byTag(run.lines);

    ASSERT_EQ(tags["warning"].size(), 2) << all;
    EXPECT_EQ(tags["warning"][1], QStringLiteral("Select All Photos in the Photo Series")) << all;
    ASSERT_EQ(tags["grouped-before"].size(), 3) << all;
    ASSERT_EQ(tags["grouped-after"].size(), 3) << all;
    EXPECT_EQ(tags["grouped-before"][1], QStringLiteral("2")) << all;
    EXPECT_EQ(tags["grouped-after"][1], QStringLiteral("1")) << all;
    const QStringList chosen = tags["grouped-before-files"].mid(1);
    ASSERT_EQ(chosen.size(), 2) << all;
    const QStringList left = tags["grouped-after-files"].mid(1);
    ASSERT_EQ(left.size(), 2) << all;

    std::size_t results = 0;
    for (const QString& line : run.lines)
        if (line.startsWith(QStringLiteral("result\t"))) {
            ++results;
            EXPECT_NE(line.section(QLatin1Char('\t'), 1, 1), QStringLiteral("Not Removed")) << all;
        }
    EXPECT_EQ(results, 2u) << all;
    // Every photo of the chosen series is in the Trash; the other series is untouched.
    for (const QString& name : chosen) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(fixture.data + "/Trash/files/" + name.toStdString()))) << all;
        EXPECT_FALSE(left.contains(name)) << all;
    }
    const std::string leftFolder = left[0].endsWith(QStringLiteral(".heic")) ? "/Pictures/2021/" : "/Pictures/2019/";
    for (const QString& name : left)
        EXPECT_TRUE(fs::exists(fs::symlink_status(fixture.home + leftFolder + name.toStdString()))) << all;
    ASSERT_EQ(tags["grouped-before-sidebar"].size(), 3) << all;
    ASSERT_EQ(tags["grouped-after-sidebar"].size(), 3) << all;
    EXPECT_GT(tags["grouped-before-sidebar"][1].toLongLong(), tags["grouped-after-sidebar"][1].toLongLong()) << all;
}

// A home with two sets of copies: three copies of an image and two of a song.
struct DuplicatesHome : tdl::uitest::AppHome {
    DuplicatesHome() : AppHome("tdl-e2e-duplicates")
    {
        for (const char* copy : {"Downloads/disk.img", "Backup/disk.img", "Backup/old/disk.img"})
            root.fileWithContent(std::string("home/") + copy, std::string(300'000, 'd'));
        for (const char* copy : {"Music/song.flac", "Backup/song.flac"})
            root.fileWithContent(std::string("home/") + copy, std::string(200'000, 's'));
        root.fileWithContent("home/Music/other.flac", std::string(250'000, 'o'));
        tdl::platform::FileSettingsStore defaults(config + "/tandrel/settings");
        defaults.setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(home)}));
        EXPECT_TRUE(defaults.synchronize());
    }
};

// Duplicate Files: Auto Select over the whole category, Next, Move to Trash:
// every set keeps exactly one copy on disk, the sets leave the list, and the
// sidebar figure drops with them.
TEST(EndToEnd, AutoSelectedDuplicatesGoToTheTrashAndEverySetKeepsOneCopy)
{
    const QString xvfb = xvfbWhenAsked();
    if (xvfb.isEmpty())
        GTEST_SKIP() << "set TANDREL_E2E=1 and install xvfb-run to run the application under Xvfb";

    DuplicatesHome fixture;
    const AppRun run = runGroupedRoad(xvfb, fixture, QStringLiteral("category"), QStringLiteral("duplicateFiles"));
    const std::string all = run.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(run.lines.contains(QStringLiteral("remove-done"))) << all << "\n" << run.errors.toStdString();
    auto tags = byTag(run.lines);
    ASSERT_EQ(tags["grouped-before"].size(), 3) << all;
    EXPECT_EQ(tags["grouped-before"][1], QStringLiteral("2")) << all;
    ASSERT_EQ(tags["grouped-after"].size(), 3) << all;
    EXPECT_EQ(tags["grouped-after"][1], QStringLiteral("0")) << "a set left with one copy is no set: " << all;

    std::size_t removed = 0;
    for (const QString& line : run.lines)
        if (line.startsWith(QStringLiteral("result\t"))) {
            ++removed;
            EXPECT_NE(line.section(QLatin1Char('\t'), 1, 1), QStringLiteral("Not Removed")) << all;
        }
    EXPECT_EQ(removed, 3u) << "two copies of the image and one of the song: " << all;

    const auto left = [&](const std::vector<const char*>& copies) {
        std::size_t count = 0;
        for (const char* copy : copies)
            count += fs::exists(fs::symlink_status(fixture.home + "/" + copy)) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(left({"Downloads/disk.img", "Backup/disk.img", "Backup/old/disk.img"}), 1u) << all;
    EXPECT_EQ(left({"Music/song.flac", "Backup/song.flac"}), 1u) << all;
    EXPECT_TRUE(fs::exists(fixture.home + "/Music/other.flac")) << "a file without copies stays";
    std::size_t inTrash = 0;
    for (const auto& entry : fs::directory_iterator(fixture.data + "/Trash/files"))
        inTrash += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(inTrash, 3u) << all;
    ASSERT_EQ(tags["grouped-before-sidebar"].size(), 3) << all;
    ASSERT_EQ(tags["grouped-after-sidebar"].size(), 3) << all;
    // The figure counts every copy of a set; a set left with one copy counts no more.
    EXPECT_EQ(tags["grouped-before-sidebar"][1].toLongLong(), 3 * 300'000 + 2 * 200'000) << all;
    EXPECT_EQ(tags["grouped-after-sidebar"][1].toLongLong(), 0) << all;
    // What went was what Auto Select ticked: every copy but one of each set.
    ASSERT_EQ(tags["page-ticked"].size(), 2) << all;
    EXPECT_TRUE(tags["page-ticked"][1].contains(QStringLiteral("800 KB"))) << all;
    EXPECT_TRUE(tags["page-ticked"][1].contains(QStringLiteral("3 Files"))) << all;
}

}  // namespace
