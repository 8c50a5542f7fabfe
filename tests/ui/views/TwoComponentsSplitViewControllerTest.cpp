/*
 * Checks how a two-pane split turns a stored share into a divider position and a moved divider
 * back into a stored share. The controller reads and writes the process-wide standard settings, so
 * the fixture installs an empty in-memory store before a test builds one. Tests then combine
 * configure, applyRatioPreference, resize and show in different orders, and look at pane sizes and
 * at the store. Size limits, values out of range, stacked panes and a fixed pane are covered as
 * well.
 */
#include "ui/views/split/TwoComponentsSplitViewController.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SettingsStore.h"
#include "ui/views/split/CustomizedSplitView.h"
#include "ui/views/split/SplitViewConfiguratorImpl.h"

#include "ui/support/UiTestApplication.h"

#include <QSplitterHandle>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

using namespace tdl::ui;
using tdl::foundation::MemorySettingsStore;
using tdl::foundation::SettingsStore;
using tdl::foundation::StoredValue;

namespace {

struct TwoComponentsSplitViewControllerTest : ::testing::Test {
    void SetUp() override
    {
        tdl::uitest::application();
        defaults = std::make_shared<MemorySettingsStore>();
        SettingsStore::setStandard(defaults);
    }
    // The standard store outlives the test, so a new one is put in its place to keep stored shares
    // from reaching later tests.
    void TearDown() override { SettingsStore::setStandard(std::make_shared<MemorySettingsStore>()); }

    // Gives no value both for a missing key and for one that holds something other than a double.
    std::optional<double> stored(const char* key) const
    {
        const auto value = defaults->objectForKey(key);
        if (!value)
            return std::nullopt;
        if (const double* d = std::get_if<double>(&value->value))
            return *d;
        return std::nullopt;
    }

    std::shared_ptr<MemorySettingsStore> defaults;
};

int firstWidth(const TwoComponentsSplitViewController& split)
{
    return split.firstContainerView().width();
}

// Drags the divider with the mouse to `x` in the splitter's coordinates.
void dragDivider(TwoComponentsSplitViewController& split, int x)
{
    // QSplitter numbers its handles from 0, and that one is always hidden; handle 1 lies between
    // the two panes.
    QSplitterHandle* handle = split.splitView().handle(1);
    // The pointer holds the handle in the middle, so the first pane ends about half a handle's
    // width short of x. Checks after a drag therefore allow some tolerance.
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    const QPoint to = handle->mapFromParent(QPoint(x, handle->y() + grip.y()));
    // A move with the button held, as the desktop sends while dragging.
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the panes have their new sizes when this function returns.
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

}  // namespace

TEST_F(TwoComponentsSplitViewControllerTest, DefaultRatioDragStoresAndRestoreAtAnotherSize)
{
    {
        // The inner scope destroys this controller before the second one starts, so the share can
        // pass between them through the store alone.
        TwoComponentsSplitViewController split;
        split.configure(SplitViewConfiguratorImpl(true, SplitViewConstraints::minMetrics(100, 100)));
        split.applyRatioPreference(SplitViewPreferences::groups);
        split.resize(1000, 400);
        split.show();
        // Nothing is stored yet, so the default share applies: 0.43 of 1000 is 430.
        EXPECT_NEAR(firstWidth(split), 430, 1);
        dragDivider(split, 300);
        EXPECT_NEAR(firstWidth(split), 300, 3);
        ASSERT_TRUE(stored("ratioPrefrenceItemGroup"));
        EXPECT_NEAR(*stored("ratioPrefrenceItemGroup"), 0.3, 0.004);
    }
    TwoComponentsSplitViewController again;
    again.configure(SplitViewConfiguratorImpl(true, SplitViewConstraints::minMetrics(100, 100)));
    again.resize(1200, 400);
    again.show();
    // Applied after show here but before it above; both orders must work. The stored 0.3 of the
    // new width 1200 gives 360.
    again.applyRatioPreference(SplitViewPreferences::groups);
    EXPECT_NEAR(firstWidth(again), 360, 4);
}

TEST_F(TwoComponentsSplitViewControllerTest, NothingIsStoredBeforeTheLayoutIsShownOrWithoutSize)
{
    defaults->setObject("ratioPrefrenceItemGroup", StoredValue(0.3));
    TwoComponentsSplitViewController split;
    split.applyRatioPreference(SplitViewPreferences::groups);
    split.resize(100, 200);
    split.resize(900, 200);
    // Resizing a hidden split, and even asking it to store, must not overwrite the saved share
    // with one from an unfinished layout.
    split.storeDividerRatio();
    EXPECT_EQ(stored("ratioPrefrenceItemGroup"), 0.3);

    split.resize(1000, 200);
    split.show();
    // Showing the split applies the untouched share: 0.3 of 1000.
    EXPECT_NEAR(firstWidth(split), 300, 1);
    split.resize(0, 200);
    split.storeDividerRatio();
    // A split squeezed to no width holds no share: no NaN, infinity or 0 is stored.
    EXPECT_EQ(stored("ratioPrefrenceItemGroup"), 0.3);
}

TEST_F(TwoComponentsSplitViewControllerTest, StoredValuesAreClampedWhenRead)
{
    struct Case {
        double stored;
        int expected;
    };
    // Values are brought into 0 to 1 first, then the 100 px minimum of each pane applies. 7.5
    // becomes 1 and stops at 900, -2 becomes 0 and stops at 100. NaN and infinity end up where 1
    // does.
    const Case cases[] = {
        {7.5, 1000 - 100},
        {-2.0, 100},
        {std::numeric_limits<double>::quiet_NaN(), 1000 - 100},
        {std::numeric_limits<double>::infinity(), 1000 - 100},
        {0.5, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        defaults->setObject("ratioPrefrenceItemSingle", StoredValue(c.stored));
        TwoComponentsSplitViewController split;
        split.configure(SplitViewConfiguratorImpl(true, SplitViewConstraints::minMetrics(100, 100)));
        split.resize(1000, 300);
        split.show();
        split.applyRatioPreference(SplitViewPreferences::singles);
        EXPECT_NEAR(firstWidth(split), c.expected, 2);
        const auto now = stored("ratioPrefrenceItemSingle");
        ASSERT_TRUE(now);
        // Any comparison with NaN is false, so these two checks also prove that a stored NaN has
        // been replaced.
        EXPECT_GE(*now, 0.0);
        EXPECT_LE(*now, 1.0);
    }
}

TEST_F(TwoComponentsSplitViewControllerTest, PanesAboveEachOtherMeasureHeights)
{
    TwoComponentsSplitViewController split;
    // With false the panes are stacked, so the minimums 50 and 120 are heights.
    split.configure(SplitViewConfiguratorImpl(false, SplitViewConstraints::minMetrics(50, 120)));
    split.resize(800, 1000);
    split.show();
    split.applyRatioPreference(SplitViewPreferences::contentDetails);
    // The default share 1.0 asks for all of it; the lower pane's minimum stops it.
    EXPECT_NEAR(split.firstContainerView().height(), 1000 - 120 - split.splitView().handleWidth(), 1);
    EXPECT_EQ(split.firstContainerView().width(), 800);
    const auto share = stored("ratioPrefrenceItemContentDetails");
    ASSERT_TRUE(share);
    // The share is measured against the full height of 1000, handle included.
    EXPECT_NEAR(*share, split.firstContainerView().height() / 1000.0, 0.002);
    // At most 880 of 1000 is left for the upper pane, so the store holds the share reached, not
    // the 1.0 asked for.
    EXPECT_LT(*share, 0.9);
}

TEST_F(TwoComponentsSplitViewControllerTest, FixedPaneAndHiddenDivider)
{
    TwoComponentsSplitViewController split;
    SplitViewConfiguratorImpl fixed(true, SplitViewConstraints::fixedFirstMetric(220));
    // Set before configure, which receives the finished settings.
    fixed.setShouldHideDivider(true);
    split.configure(fixed);
    // With this preference there is no item to store under, so the key list at the end stays empty
    // even after a drag attempt.
    split.applyRatioPreference(SplitViewPreferences::none);
    EXPECT_FALSE(split.ratioPreferenceItem());
    split.resize(900, 300);
    split.show();
    EXPECT_EQ(firstWidth(split), 220);
    EXPECT_FALSE(split.isDividerDraggable());
    EXPECT_EQ(split.splitView().dividerThickness(), 0);
    dragDivider(split, 500);
    EXPECT_EQ(firstWidth(split), 220);
    EXPECT_TRUE(defaults->allKeys().empty());
}
