#include "ui/views/path/PathWithoutIconsAndNotClickableView.h"

#include "ui/support/UiTestApplication.h"

#include <gtest/gtest.h>

using tdl::ui::PathWithoutIconsAndNotClickableView;

TEST(PathWithoutIconsAndNotClickableViewTest, TheLeadingUsersFolderAndOwnNameAreTrimmed)
{
    tdl::uitest::application();
    const PathWithoutIconsAndNotClickableView::Context ann{QStringLiteral("/home"), QStringLiteral("ann")};
    struct Case {
        const char* folder;
        QStringList shown;
    };
    const Case cases[] = {
        {"/home/ann/Music/x", {"Music", "x"}},               // own home, a standard folder
        {"/home/ann/Videos", {"Videos"}},                    // the Linux name of the films folder
        {"/home/ann/Projects/x", {"ann", "Projects", "x"}},  // own home, another folder: kept whole
        {"/home/bob/Documents", {"bob", "Documents"}},       // another user's home
        {"/home/ann", {"ann"}},                              // one component stays
        {"/home", {"home"}},                                 // no slash after the users folder
        {"/", {}},
        {"/Disk/Applications/Tool", {"Applications", "Tool"}},        // anything before Applications
        {"/mnt/Disk/applications", {"mnt", "Disk", "applications"}},  // exact comparison
        {"/srv/ann/Music", {"srv", "ann", "Music"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        PathWithoutIconsAndNotClickableView path(ann);
        path.showPath(QString::fromUtf8(c.folder));
        EXPECT_EQ(path.items(), c.shown);
    }

    // Through the url route the path's own components are kept (the users
    // folder too), then the same trim: "home" is not the login name.
    PathWithoutIconsAndNotClickableView viaUrl(ann);
    viaUrl.setUrl(QStringLiteral("/home/ann/Music"));
    EXPECT_EQ(viaUrl.items(), (QStringList{"home", "ann", "Music"}));
    viaUrl.setUrl(QStringLiteral("/ann/Music"));
    EXPECT_EQ(viaUrl.items(), (QStringList{"Music"}));
    EXPECT_FALSE(PathWithoutIconsAndNotClickableView::canBecomeKeyView());
}

TEST(PathWithoutIconsAndNotClickableViewTest, AFolderNameThatLooksLikeMarkupIsShownAsWritten)
{
    tdl::uitest::application();
    PathWithoutIconsAndNotClickableView path({QStringLiteral("/home"), QStringLiteral("ann")});
    path.showPath(QStringLiteral("/data/<i>x<i>/&amp;"));
    EXPECT_EQ(path.items(), (QStringList{"data", "<i>x<i>", "&amp;"}));
    EXPECT_TRUE(path.displayText().contains(QStringLiteral("<i>x<i>")));
}
