/*
 * Shows the real crash alert and answers it as a user would, then checks what the choice caused.
 * runAlert queues the click before it calls showAlert, which does not return until the alert is
 * closed, and collects what the box displayed. The fixture supplies settings held in memory and
 * fixed application facts, through which the crash count and the sending switch pass between the
 * alert and the tests. Mail and relaunch end in callbacks, so nothing is really opened or started.
 */
#include "ui/shell/AlertGenerator.h"
#include "foundation/AppInfo.h"
#include "foundation/CacheManager.h"
#include "foundation/MemorySettingsStore.h"
#include "support/TempDir.h"
#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tdl::ui {
namespace {

using foundation::CacheManager;

// A copy of what the alert displayed, because the box is no longer there to ask once runAlert
// returns.
struct Shown {
    bool checkBoxShown = false;
    std::string text;
    std::vector<std::string> buttons;
};

// Shows the crash alert over a report and, once it is up, ticks the box when
// asked and clicks `button`.
Shown runAlert(testsupport::TempDir& dir, const char* button, bool tick, std::vector<std::string>* opened = nullptr,
               int* relaunched = nullptr)
{
    uitest::application();
    Shown shown;
    // A zero timer fires when an event loop next runs, which here is the alert's own. Code placed
    // after showAlert would come too late to click.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("crashAlert"))
                box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        shown.text = box->text().toStdString();
        shown.checkBoxShown = box->checkBox() != nullptr;
        if (tick && box->checkBox())
            box->checkBox()->setChecked(true);
        for (QAbstractButton* b : box->buttons())
            shown.buttons.push_back(b->text().toStdString());
        // A second loop, so the labels are all collected before a click closes the box.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QString::fromUtf8(button))
                b->click();
    });
    AlertGenerator::Setup setup;
    // The spaces, "&" and "?" give the mail test characters that have to be encoded.
    setup.reportPath = dir.fileWithContent("crash-7.txt", "Signal error. Code 1 & more?");
    setup.executablePath = "/usr/bin/tandrel";
    setup.supportAddress = "support@example.org";
    setup.openAddress = [opened](const std::string& address) {
        if (opened)
            opened->push_back(address);
    };
    setup.relaunch = [relaunched](const std::string&) {
        if (relaunched)
            ++*relaunched;
    };
    EXPECT_EQ(AlertGenerator::showAlert(setup), 0);
    // Checked for every run, so the file has to go whichever button was clicked.
    EXPECT_EQ(::access(setup.reportPath.c_str(), F_OK), -1) << "the report is removed after use";
    return shown;
}

class AlertGeneratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The store belongs to one test's fixture object, so the crash count starts from zero in
        // each test.
        foundation::SettingsStore::setStandard(store);
        foundation::AppInfo::setCurrent(std::make_shared<foundation::AppInfo>(
            foundation::StoredDictionary{{"CFBundleName", "Tandrel"}, {"CFBundleShortVersionString", "1.2"}}));
    }
    void TearDown() override
    {
        foundation::SettingsStore::setStandard(nullptr);
        foundation::AppInfo::setCurrent(nullptr);
    }

    std::shared_ptr<foundation::MemorySettingsStore> store = std::make_shared<foundation::MemorySettingsStore>();
    testsupport::TempDir dir;
};

TEST_F(AlertGeneratorTest, CountsTheCrashAndOffersTheThreeChoices)
{
    int relaunched = 0;
    const Shown shown = runAlert(dir, "Relaunch", false, nullptr, &relaunched);
    EXPECT_EQ(shown.text, "The application Tandrel quit unexpectedly.");
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Relaunch", "Report Us...", "Ignore"}));
    EXPECT_EQ(relaunched, 1);
    EXPECT_EQ(CacheManager::crashesCount(), 1u);
}

// The rows give the switch before and after. In the first row a tick is asked for, but there is no
// box to tick, so the value stays false.
TEST_F(AlertGeneratorTest, TheCheckBoxOnlyEverTurnsAutomaticSendingOn)
{
    const struct Case {
        const char* what;
        bool disabledBefore;
        bool tick;
        bool boxShown;
        bool disabledAfter;
    } cases[] = {
        {"default switch: no box, stays off", false, true, false, false},
        {"disabled, left unticked: stays disabled", true, false, true, true},
        {"disabled, ticked: enabled", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store, so each sets its own starting value.
        CacheManager::setSendCrashReportsDisabled(c.disabledBefore);
        const Shown shown = runAlert(dir, "Ignore", c.tick);
        EXPECT_EQ(shown.checkBoxShown, c.boxShown);
        EXPECT_EQ(CacheManager::sendCrashReportsDisabled(), c.disabledAfter);
    }
    // One crash per alert: three rows, three alerts, whatever the switch says.
    EXPECT_EQ(CacheManager::crashesCount(), 3u);
}

TEST_F(AlertGeneratorTest, ReportUsMailsTheReport)
{
    std::vector<std::string> opened;
    runAlert(dir, "Report Us...", false, &opened);
    ASSERT_EQ(opened.size(), 1u);
    // Finding the text at position 0 means the address starts with it. What follows "Linux%20"
    // depends on the machine and is left open. With no build set, the version is plain "v1.2".
    EXPECT_EQ(opened[0].rfind("mailto:support@example.org?SUBJECT=Tandrel%20Crash%20Report&BODY=Signal%20error.%20Code%"
                              "201%20%26%20more%3F%0A%0ASent%20from%3A%0ATandrel%20v1.2%0ALinux%20",
                              0),
              0u)
        << opened[0];
}

}  // namespace
}  // namespace tdl::ui
