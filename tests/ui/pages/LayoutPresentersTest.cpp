/*
 * Checks the geometry of the empty frames that pages are built in: which container sits where, and
 * how the bar heights divide the room. The tests that fill a frame put labelled panes into its
 * containers, set a bar height, and give the view a fixed size. Qt applies layouts through events,
 * so positions and heights are read only after the view is shown and processEvents() has run. A
 * QApplication has to exist before the first widget, hence the call that opens each test.
 */
#include "ui/frame/AppLayoutConst.h"
#include "ui/pages/ContentWithTopBarPresenterImpl.h"
#include "ui/pages/LayoutForFileListPresenterImpl.h"
#include "ui/pages/LayoutForGroupListPresenterImpl.h"

#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace tdl;

namespace {

// The smallest presenter that can fill a container. The label may be deleted by a parent widget
// first; the QPointer is then null and the delete does nothing.
struct Pane final : ui::AtomPresenter {
    explicit Pane(const char* text) : label(new QLabel(QString::fromUtf8(text))) {}
    ~Pane() override { delete label.data(); }
    QWidget* view() override { return label; }
    QPointer<QLabel> label;
};

}  // namespace

TEST(LayoutPresenters, APageFrameHasNoBarHeightUntilAPageSetsOne)
{
    uitest::application();
    ui::LayoutForGroupListPresenterImpl layout(ui::AppLayoutConst::fileListSplitViewConstraintsConfig());
    EXPECT_EQ(layout.bottomContainerHeight(), 0);
    EXPECT_FALSE(layout.layoutPresenterWithBottomBar().hasHeightConstraint());
    EXPECT_EQ(layout.activePresenter(), nullptr);
    layout.setBottomContainerHeight(50);
    layout.view()->resize(900, 600);
    layout.view()->show();
    QApplication::processEvents();
    EXPECT_EQ(layout.layoutPresenterWithBottomBar().viewController().bottomBarContainer().height(), 50);
    EXPECT_TRUE(layout.centerSplitPresenter().viewController().isVertical());
}

TEST(LayoutPresenters, TheFileListFrameStacksTopBarContentAndBottomBar)
{
    uitest::application();
    ui::LayoutForFileListPresenterImpl layout;
    Pane top("top"), content("content"), bottom("bottom");
    layout.topBarContainer().show(top.view());
    layout.contentContainer().show(content.view());
    layout.bottomBarContainer().show(bottom.view());
    layout.setBottomBarHeight(26);
    layout.view()->resize(400, 300);
    layout.view()->show();
    QApplication::processEvents();
    // Positions are taken relative to the frame, however deeply a container nests the pane. The
    // bottom bar, 26 high in a frame of 300, has to start at 274.
    const auto topOf = [&](QWidget* widget) { return widget->mapTo(layout.view(), QPoint(0, 0)).y(); };
    EXPECT_EQ(topOf(top.view()), 0);
    EXPECT_EQ(top.view()->height(), ui::AppLayoutConst::headerHeight);
    EXPECT_EQ(topOf(content.view()), ui::AppLayoutConst::headerHeight);
    EXPECT_EQ(topOf(bottom.view()), 300 - 26);
}

TEST(LayoutPresenters, ATopBarOfNoHeightGivesTheMainAreaAllTheRoom)
{
    uitest::application();
    ui::ContentWithTopBarPresenterImpl layout;
    Pane top("top"), main("main");
    layout.topContainer().show(top.view());
    layout.mainContainer().show(main.view());
    layout.setTopBarHeight(43);
    layout.view()->resize(400, 300);
    layout.view()->show();
    QApplication::processEvents();
    EXPECT_EQ(main.view()->height(), 300 - 43);
    layout.setTopBarHeight(0);
    // The new height reaches the main area with the next layout pass, which takes it from 257 to
    // 300.
    QApplication::processEvents();
    EXPECT_EQ(main.view()->height(), 300);
}
