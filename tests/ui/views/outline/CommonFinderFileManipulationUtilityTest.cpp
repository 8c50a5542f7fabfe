/*
 * Checks that paths reach the file manager service unchanged, and that an accessibility identifier
 * can be set, read and cleared. The service is held statically, so the first test installs a
 * recorder and removes it again before it ends.
 */
#include "ui/views/finder/CommonFinderFileManipulationUtility.h"

#include "OutlineFixtures.h"

#include "ui/views/finder/SafeAccessibilityIdentifier.h"

#include "ui/support/UiTestApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>

using namespace tdl;
using namespace tdl::uitest;
using ui::CommonFinderFileManipulationUtility;

TEST(CommonFinderFileManipulationUtilityTest, PathsAndUrlsReachTheFileManagerAsTheyAre)
{
    application();
    auto fileManager = std::make_shared<RecordingFileManager>();
    CommonFinderFileManipulationUtility::setService(fileManager);
    // A marker text: if revealing or showing a file went through the clipboard, it would be
    // overwritten.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

    // The dash, the quotes and the line break would suffer if the path were put through a command
    // line or split into lines.
    const std::string odd = "/tmp/-n \"x\"\ny";
    CommonFinderFileManipulationUtility::revealInFinder(odd);
    CommonFinderFileManipulationUtility::showInfo(QUrl::fromLocalFile(QString::fromStdString(odd)));
    CommonFinderFileManipulationUtility::showInfo(QUrl(QStringLiteral("https://example.org/x")));  // not a file
    CommonFinderFileManipulationUtility::revealInFinder(std::string());
    // One entry each, so the web address and the empty path were dropped.
    EXPECT_EQ(fileManager->revealed, std::vector<std::string>{odd});
    EXPECT_EQ(fileManager->shownInfo, std::vector<std::string>{odd});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    // Without a service nothing happens.
    CommonFinderFileManipulationUtility::setService(nullptr);
    CommonFinderFileManipulationUtility::revealInFinder(odd);
    EXPECT_EQ(fileManager->revealed.size(), 1u);
}

TEST(CommonFinderFileManipulationUtilityTest, AccessibilityIdentifiersAndTheSecondElement)
{
    application();
    QMenu menu;
    EXPECT_EQ(ui::SafeAccessibilityIdentifier::get(menu), std::nullopt);
    ui::SafeAccessibilityIdentifier::set(menu, QStringLiteral("uaid:AboutWindow"));
    EXPECT_EQ(ui::SafeAccessibilityIdentifier::get(menu), QStringLiteral("uaid:AboutWindow"));
    ui::SafeAccessibilityIdentifier::set(menu, std::nullopt);
    EXPECT_EQ(ui::SafeAccessibilityIdentifier::get(menu), std::nullopt);

    EXPECT_EQ(ui::secondElement(std::set<int>{}), std::nullopt);
    EXPECT_EQ(ui::secondElement(std::set<int>{4}), std::nullopt);
    // A std::set iterates in sorted order, 4 then 9, so the second element is 9 whatever order it
    // was written in.
    EXPECT_EQ(ui::secondElement(std::set<int>{9, 4}), 9);
}
