#include "ui/views/path/PathWithoutIconsAndNotClickableView.h"

#include "ui/support/Texts.h"
#include "ui/support/UiTestApplication.h"

#include <gtest/gtest.h>

using tdl::ui::PathWithoutIconsAndNotClickableView;
using tdl::uitest::texts;

TEST(PathWithoutIconsAndNotClickableViewTest, TheLeadingUsersFolderAndOwnNameAreTrimmed)
{
    tdl::uitest::application();
    const PathWithoutIconsAndNotClickableView::Context ann{QStringLiteral("/home"), QStringLiteral("ann")};
    struct Case {
        const char* folder;
        QStringList shown;
    };
    const Case cases[] = {
        {"/home/ann/Music/x", texts({"Music", "x"})},               // own home, a standard folder
        {"/home/ann/Videos", texts({"Videos"})},                    // the Linux name of the films folder
        {"/home/ann/Projects/x", texts({"ann", "Projects", "x"})},  // own home, another folder: kept whole
        {"/home/bob/Documents", texts({"bob", "Documents"})},       // another user's home
        {"/home/ann", texts({"ann"})},                              // one component stays
        {"/home", texts({"home"})},                                 // no slash after the users folder
        {"/", {}},
        {"/Disk/Applications/Tool", texts({"Applications", "Tool"})},        // anything before Applications
        {"/mnt/Disk/applications", texts({"mnt", "Disk", "applications"})},  // exact comparison
        {"/srv/ann/Music", texts({"srv", "ann", "Music"})},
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
    EXPECT_EQ(viaUrl.items(), texts({"home", "ann", "Music"}));
    viaUrl.setUrl(QStringLiteral("/ann/Music"));
    EXPECT_EQ(viaUrl.items(), texts({"Music"}));
    EXPECT_FALSE(PathWithoutIconsAndNotClickableView::canBecomeKeyView());
}

TEST(PathWithoutIconsAndNotClickableViewTest, AFolderNameThatLooksLikeMarkupIsShownAsWritten)
{
    tdl::uitest::application();
    PathWithoutIconsAndNotClickableView path({QStringLiteral("/home"), QStringLiteral("ann")});
    path.showPath(QStringLiteral("/data/<i>x<i>/&amp;"));
    EXPECT_EQ(path.items(), texts({"data", "<i>x<i>", "&amp;"}));
    EXPECT_TRUE(path.displayText().contains(QStringLiteral("<i>x<i>")));
}
