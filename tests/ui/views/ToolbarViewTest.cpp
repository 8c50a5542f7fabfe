/*
 * Follows a toolbar from a list of items to buttons, selection and the drawn tab outline.
 * Selection arrives by setItems, selectTab or a mouse click, and a recording delegate logs the
 * reported tag, so tests compare whole sequences. Setting items already selects and reports the
 * first tab, which is why expected logs begin with 0.
 */
#include "ui/views/toolbar/ToolbarView.h"
#include "ui/views/toolbar/ToolbarViewDelegate.h"

#include "ui/support/UiTestApplication.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tdl::ui;

namespace {

// Keeps repeated tags too, so a second report for the same tab is visible.
class RecordingDelegate final : public ToolbarViewDelegate {
public:
    std::vector<int> tags;
    void didSelectTab(ToolbarView&, int tag) override { tags.push_back(tag); }
};

// The last item names an icon that cannot be found, to show that its button still appears with its
// text.
std::vector<ToolbarItem> fourTabs()
{
    return {{QStringLiteral("tab_general"), QStringLiteral("General")},
            {QStringLiteral("tab_categories"), QStringLiteral("Categories")},
            {QStringLiteral("tab_downloads"), QStringLiteral("Downloads")},
            {QStringLiteral("no_such_icon"), QStringLiteral("Advanced")}};
}

// The application base is constructed before the toolbar member, as Qt widgets need a running
// application object.
struct ToolbarViewTest : ::testing::Test, tdl::uitest::WithApplication {
    void SetUp() override
    {
        toolbar.resize(600, 90);
        // The delegate is in place before any test sets items, so the first automatic selection is
        // recorded.
        toolbar.setDelegate(delegate);
    }
    ToolbarView toolbar;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}  // namespace

TEST_F(ToolbarViewTest, ButtonsStandSideBySideAndTheFirstIsSelected)
{
    toolbar.setItems(fourTabs());
    ASSERT_EQ(toolbar.buttons().size(), 4u);
    // The step of 90 is a width of 80 plus a gap of 10. The buttons start at y 30 and end at 90,
    // the toolbar's full height.
    const int xs[] = {10, 100, 190, 280};
    for (int i = 0; i < 4; ++i) {
        const QRect frame = toolbar.buttons()[i]->geometry();
        EXPECT_EQ(frame, QRect(xs[i], 30, 80, 60));
        EXPECT_EQ(toolbar.buttons()[i]->property("tag").toInt(), i);
    }
    EXPECT_TRUE(toolbar.buttons()[3]->icon().isNull());
    EXPECT_EQ(toolbar.buttons()[3]->text(), QStringLiteral("Advanced"));
    EXPECT_EQ(toolbar.selectedButton(), toolbar.buttons()[0]);
    EXPECT_EQ(delegate->tags, std::vector<int>{0});
}

TEST_F(ToolbarViewTest, OutOfRangeIndexIsIgnoredAndClicksSelect)
{
    toolbar.setItems(fourTabs());
    toolbar.show();
    // Four tabs have indices 0 to 3, so 4 is the first one out of range; it changes nothing and
    // reports nothing.
    toolbar.selectTab(4);
    EXPECT_EQ(delegate->tags, std::vector<int>{0});
    toolbar.selectTab(1);
    QTest::mouseClick(toolbar.buttons()[2], Qt::LeftButton);
    QTest::mouseClick(toolbar.buttons()[2], Qt::LeftButton);
    // 0 comes from setItems, 1 from selectTab, and 2 twice because clicking the tab already
    // selected reports again.
    EXPECT_EQ(delegate->tags, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(toolbar.selectedButton(), toolbar.buttons()[2]);
    // The tab rises 5 px above the selected button and spans it.
    const QRectF outline = toolbar.tabOutline().boundingRect();
    EXPECT_NEAR(outline.top(), 30 - 5, 1e-9);
    // The outline runs along the whole toolbar, 0 to 600, although the tab itself rises at one
    // button.
    EXPECT_NEAR(outline.left(), 0, 1e-9);
    EXPECT_NEAR(outline.right(), 600, 1e-9);
    // 230 is the middle of the selected button (190 to 270) and 140 that of its unselected
    // neighbour (100 to 180).
    EXPECT_TRUE(toolbar.tabOutline().contains(QPointF(230, 40)));
    EXPECT_FALSE(toolbar.tabOutline().contains(QPointF(140, 40)));
}

TEST_F(ToolbarViewTest, RebuildingReplacesTheButtonsAndEmptyClears)
{
    toolbar.setItems(fourTabs());
    // QPointer turns null once its object is destroyed, so the check below shows that the old
    // buttons are gone by the time setItems returns.
    QPointer<QToolButton> old = toolbar.buttons()[1];
    toolbar.selectTab(1);
    toolbar.setItems(fourTabs());
    EXPECT_TRUE(old.isNull());
    // Rebuilding does not keep the earlier choice of tab 1.
    EXPECT_EQ(toolbar.selectedButton(), toolbar.buttons()[0]);
    // Cleared here so that the log shows whether an empty item list reports a selection.
    delegate->tags.clear();
    toolbar.setItems(std::vector<ToolbarItem>{});
    EXPECT_TRUE(toolbar.buttons().empty());
    EXPECT_EQ(toolbar.selectedButton(), nullptr);
    EXPECT_TRUE(delegate->tags.empty());
    EXPECT_TRUE(toolbar.tabOutline().isEmpty());
}
