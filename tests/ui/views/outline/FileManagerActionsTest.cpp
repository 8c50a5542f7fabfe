/*
 * Checks what FileManagerActions passes on to the installed service, then the helpers for
 * accessibility identifiers and for the second element of a set. The service is set through a
 * static call and so outlives a single action; the first test installs a recorder and clears it
 * again with nullptr before it ends.
 */
#include "ui/views/filemanager/FileManagerActions.h"

#include "OutlineFixtures.h"

#include "ui/views/filemanager/SafeAccessibilityIdentifier.h"

#include "ui/support/UiTestApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>

using namespace tdl;
using namespace tdl::uitest;
using ui::FileManagerActions;

TEST(FileManagerActionsTest, PathsAndUrlsReachTheFileManagerAsTheyAre)
{
    application();
    auto fileManager = std::make_shared<RecordingFileManager>();
    FileManagerActions::setService(fileManager);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

    // A leading dash in the name, quotes and a newline: quoting, trimming or splitting on the way
    // would make the recorded string differ.
    const std::string odd = "/tmp/-n \"x\"\ny";
    FileManagerActions::revealInFileManager(odd);
    FileManagerActions::showInfo(QUrl::fromLocalFile(QString::fromStdString(odd)));
    FileManagerActions::showInfo(QUrl(QStringLiteral("https://example.org/x")));  // not a file
    FileManagerActions::revealInFileManager(std::string());
    // One entry in each list after four calls means the https URL and the empty path were dropped
    // before they reached the service.
    EXPECT_EQ(fileManager->revealed, std::vector<std::string>{odd});
    EXPECT_EQ(fileManager->shownInfo, std::vector<std::string>{odd});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    // Without a service nothing happens.
    FileManagerActions::setService(nullptr);
    FileManagerActions::revealInFileManager(odd);
    EXPECT_EQ(fileManager->revealed.size(), 1u);
}

TEST(FileManagerActionsTest, AccessibilityIdentifiersAndTheSecondElement)
{
    application();
    QMenu menu;
    EXPECT_EQ(ui::SafeAccessibilityIdentifier::get(menu), std::nullopt);
    ui::SafeAccessibilityIdentifier::set(menu, QStringLiteral("uaid:AboutWindow"));
    EXPECT_EQ(ui::SafeAccessibilityIdentifier::get(menu), QStringLiteral("uaid:AboutWindow"));
    // Setting nullopt removes the identifier, so reading it gives nullopt again and not an empty
    // string.
    ui::SafeAccessibilityIdentifier::set(menu, std::nullopt);
    EXPECT_EQ(ui::SafeAccessibilityIdentifier::get(menu), std::nullopt);

    EXPECT_EQ(ui::secondElement(std::set<int>{}), std::nullopt);
    EXPECT_EQ(ui::secondElement(std::set<int>{4}), std::nullopt);
    // A std::set iterates in sorted order, so {9, 4} is read as 4, 9 and the second element is 9,
    // whatever the order in the initializer.
    EXPECT_EQ(ui::secondElement(std::set<int>{9, 4}), 9);
}
