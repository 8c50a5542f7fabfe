/*
 * Checks the warning given when chosen folders lie on read-only volumes: its wording, who answers
 * it and how it is drawn. A fake file system says which volume a folder is on and whether that is
 * read-only, and a fixed mount table adds the file system type. The controller turns these facts
 * into alert content, or into none when no folder is read-only. With no alert the completion runs
 * at once with true; otherwise it waits for a button, which the tests press through a recording
 * presenter or in a real message box.
 */
#include "ui/removal/alerts/ReadOnlyDisksAlertController.h"

#include "removal/FakeRemovalFileSystem.h"
#include "support/FixedMountTable.h"

#include "foundation/ManualExecutor.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/shell/QtAlertPresenter.h"
#include "ui/support/UiTestApplication.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace tdl;
using platform::FixedMountTable;

namespace {

// Puts nothing on screen. It keeps the completion so that the test can play the user and choose
// the button.
class RecordingAlerts final : public platform::AlertPresenter {
public:
    void beginSheet(platform::WindowRef window, platform::AlertContent alert,
                    std::function<void(int)> completion) override
    {
        windows.push_back(window);
        shown.push_back(std::move(alert));
        // A new alert replaces the stored completion, so only the latest one can be answered.
        pending = std::move(completion);
    }
    std::vector<platform::WindowRef> windows;
    std::vector<platform::AlertContent> shown;
    std::function<void(int)> pending;
};

// Volumes: "/" writable ext4, /media/ro read-only ext4, /media/ntfs
// read-only NTFS, /media/ntfs2 read-only NTFS, /media/rw writable NTFS.
struct Disks {
    removal::test::FakeRemovalFileSystem fileSystem;
    // Both "ntfs3" and "ntfs" appear as types, because the texts must treat either name as NTFS.
    FixedMountTable mounts{{FixedMountTable::entry("/", "ext4"), FixedMountTable::entry("/media/ro", "ext4"),
                            FixedMountTable::entry("/media/ntfs", "ntfs3"),
                            FixedMountTable::entry("/media/ntfs2", "ntfs"),
                            FixedMountTable::entry("/media/rw", "ntfs3")}};
    RecordingAlerts alerts;

    Disks()
    {
        for (const char* path : {"/home/ann/Music", "/media/ro/Photos", "/media/ro/Films", "/media/ntfs/a",
                                 "/media/ntfs/b", "/media/ntfs2/c", "/media/rw/d", "/media/ro/<b>x<b> &amp;"})
            folder(path);
    }
    // Registers a folder and its parent, then finds the volume from the path. "/media/ro/Photos"
    // gets the parent "/media/ro" and the read-only volume "/media/ro"; a path under none of the
    // listed volumes belongs to "/".
    void folder(const std::string& path)
    {
        fileSystem.add(path, true);
        const std::string parent = path.substr(0, path.rfind('/'));
        fileSystem.add(parent, true);
        std::string top = "/";
        // The slash added to the volume keeps the names apart: "/media/ntfs2/c" starts with
        // "/media/ntfs" but not with "/media/ntfs/".
        for (const char* volume : {"/media/ro", "/media/ntfs2", "/media/ntfs", "/media/rw"})
            if (path.rfind(std::string(volume) + "/", 0) == 0)
                top = volume;
        // Matches the list of volumes above: only "/" and "/media/rw" can be written to.
        const bool readOnly = top != "/" && top != "/media/rw";
        fileSystem.volumes[path] = {top, readOnly};
    }
    removal::RemoveErrorInfoServices services() const { return {fileSystem, mounts}; }
    std::optional<platform::AlertContent> content(const std::vector<std::string>& paths)
    {
        return ui::ReadOnlyDisksAlertController::alertContent(paths, services());
    }
};

}  // namespace

// Only read-only folders count: Music with Photos still gives the singular text, which names
// Photos. Two or more use the plural text, which names none. The message mentions NTFS only when
// the read-only folders are all on NTFS, so Photos with an NTFS folder loses the word.
TEST(ReadOnlyDisksAlertControllerTest, TheTextsByFoldersVolumesAndNtfs)
{
    Disks disks;
    struct Case {
        std::vector<std::string> paths;
        std::string message;  // empty: no alert
        std::string informative;
    };
    const std::string plural = "The selected folders are Read Only.\nYou can find files but cannot remove them.";
    const std::vector<Case> cases{
        {{}, "", ""},
        {{"/home/ann/Music"}, "", ""},
        {{"/media/rw/d"}, "", ""},  // a writable NTFS volume
        {{"/home/ann/Music", "/media/ro/Photos"},
         "The selected folder is located on a volume with Read Only access",
         "The selected folder \"/media/ro/Photos\" is Read Only.\nYou can find files but cannot remove them."},
        {{"/media/ntfs/a"},
         "The selected folder is located on an NTFS volume with Read Only access",
         "The selected folder \"/media/ntfs/a\" is Read Only.\nYou can find files but cannot remove them."},
        {{"/media/ntfs/a", "/media/ntfs/b"},
         "The selected folders are located on an NTFS volume with Read Only access",
         plural},
        {{"/media/ntfs/a", "/media/ntfs2/c"},
         "The selected folders are located on an NTFS volumes with Read Only access",
         plural},
        {{"/media/ro/Photos", "/media/ntfs/a"},
         "The selected folders are located on a volumes with Read Only access",
         plural},
        {{"/media/ro/Photos", "/media/ro/Films"},
         "The selected folders are located on a volume with Read Only access",
         plural},
        {{"/nowhere/unreadable"}, "", ""},  // no facts: treated as writable
    };
    for (const auto& c : cases) {
        // An empty vector has no back(), so the case without paths gets a name of its own.
        SCOPED_TRACE(c.paths.empty() ? std::string("none") : c.paths.back());
        const auto alert = disks.content(c.paths);
        // An empty message stands for no alert. The check has to stop the test on a mismatch,
        // since the optional is read below.
        ASSERT_EQ(alert.has_value(), !c.message.empty());
        if (!alert)
            continue;
        EXPECT_EQ(alert->messageText, c.message);
        EXPECT_EQ(alert->informativeText, c.informative);
        // The order matters, because the completion receives an index and index 0 means going on.
        EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Add Folder to Scan", "Cancel"}));
    }
}

TEST(ReadOnlyDisksAlertControllerTest, TheCompletionGoesOnAtOnceOrWithTheChosenButton)
{
    Disks disks;
    // The address serves only as an identity: the recording presenter stores it and the test
    // compares it.
    const platform::WindowRef window{&disks};
    std::vector<bool> answers;
    const auto record = [&answers](bool goOn) { answers.push_back(goOn); };

    ui::ReadOnlyDisksAlertController::showAlertIfNeeded({}, window, disks.services(), disks.alerts, record);
    ui::ReadOnlyDisksAlertController::showAlertIfNeeded({"/home/ann/Music"}, window, disks.services(), disks.alerts,
                                                        record);
    // No folders, or only writable ones, answer true before the call returns, with no alert
    // recorded.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(disks.alerts.shown.empty());

    // Only button 0 goes on. Cancel is 1, and -1 matches no button, so both count as a refusal.
    for (const auto& [button, expected] : {std::pair{0, true}, {1, false}, {-1, false}}) {
        answers.clear();
        ui::ReadOnlyDisksAlertController::showAlertIfNeeded({"/media/ro/Photos"}, window, disks.services(),
                                                            disks.alerts, record);
        EXPECT_TRUE(answers.empty()) << "it waits for the alert";
        ASSERT_TRUE(disks.alerts.pending);
        EXPECT_EQ(disks.alerts.windows.back(), window);
        disks.alerts.pending(button);
        EXPECT_EQ(answers, std::vector<bool>{expected}) << "button " << button;
    }
    // Nothing is remembered: the same folder warns again.
    EXPECT_EQ(disks.alerts.shown.size(), 3u);
}

// The folder name contains "<b>" and "&amp;". Read as rich text, the tags would vanish and the
// entity would turn into "&", so the user would see a different folder.
TEST(ReadOnlyDisksAlertControllerTest, TheFolderInTheAlertIsPlainText)
{
    // Real widgets are built here, so the application has to exist first.
    uitest::application();
    Disks disks;
    auto queue = std::make_shared<foundation::ManualExecutor>();
    ui::QtAlertPresenter presenter(queue);
    QWidget window;
    window.resize(520, 260);
    window.show();
    std::optional<bool> answer;
    ui::ReadOnlyDisksAlertController::showAlertIfNeeded({"/media/ro/<b>x<b> &amp;"}, ui::windowRefOf(&window),
                                                        disks.services(), presenter,
                                                        [&answer](bool goOn) { answer = goOn; });
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("alert"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(
        box->informativeText(),
        QStringLiteral("The selected folder \"/media/ro/<b>x<b> &amp;\" is Read Only.\nYou can find files but cannot "
                       "remove them."));
    int labels = 0;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text().contains(QStringLiteral("<b>x<b>"))) {
            ++labels;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
    }
    // Exactly one label must hold the name. Without this count the loop would also pass if it
    // matched nothing.
    EXPECT_EQ(labels, 1);
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QStringLiteral("Add Folder to Scan"))
            button->click();
    }
    // An unanswered optional is not equal to true, so this also fails if the click never reached
    // the completion.
    EXPECT_EQ(answer, true);
}
