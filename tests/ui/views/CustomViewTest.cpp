/*
 * Samples a looping arc animation at chosen moments and compares each layer's look with values
 * worked out by hand. lookAt takes a time within the animation directly, while presentationLook
 * follows the view's clock, which here is a fake one moved by the tests. That makes the results
 * exact and independent of real time. Key times are fractions of a 1.41 s cycle, so the tests
 * multiply them by that length.
 */
#include "ui/views/animation/CustomView.h"
#include "foundation/ManualExecutor.h"
#include "ui/views/animation/QCMethod.h"

#include "ui/support/UiTestApplication.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace tdl::ui;
using tdl::foundation::FakeClock;

namespace {

struct CustomViewTest : ::testing::Test {
    void SetUp() override { tdl::uitest::application(); }
    // The view and the test share this clock, so moving it in a test changes what presentationLook
    // reports.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

void advance(FakeClock& clock, double seconds)
{
    // The clock counts in its own duration type, so fractional seconds are cast and anything finer
    // than its tick is cut off.
    clock.advance(std::chrono::duration_cast<tdl::foundation::Duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace

TEST_F(CustomViewTest, KeyframesAtFixedTimes)
{
    CustomView view(clock);
    struct Case {
        const char* layer;
        double seconds;
        double strokeStart, strokeEnd, lineWidth, rotationDegrees;
    };
    const double cycle = 1.41;
    // Between two keys a value moves linearly (the stroke starts are eased, but these times are on keys).
    const auto between = [](double t, double t0, double v0, double t1, double v1) {
        // Gives v0 at t0 and v1 at t1. For the second row, the stroke end at 0.279 between keys
        // 0.067 (0.95) and 0.415 (0.8) is 0.95 - 0.15 * 0.212 / 0.348, about 0.859.
        return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    };
    // The last row stops just short of the full cycle, because at exactly 1.41 s the loop starts
    // again and the end values would not be seen.
    const Case cases[] = {
        {"Big", 0, 0.98, 1, 15, 0},
        {"Big", 0.279 * cycle, 0.8, between(0.279, 0.067, 0.95, 0.415, 0.8), between(0.279, 0.271, 10, 0.56, 6), 0},
        {"Big", 0.73 * cycle, 0.2, between(0.73, 0.618, 0.6, 0.732, 0.4), between(0.73, 0.56, 6, 0.84, 7), 0},
        {"Middle", 0.56 * cycle, 0.25, between(0.56, 0.204, 0.95, 0.601, 0.5), between(0.56, 0.486, 5, 0.84, 6), 0},
        {"Centersmall", 0.462 * cycle, 0.2, 0.5, between(0.462, 0.343, 3, 0.826, 5), 0},
        {"Centersmall", 0.999999 * cycle, 0, 0.04, 7, -14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        SCOPED_TRACE(c.seconds);
        view.addUntitled1Animation();
        const CustomView::LayerLook look = view.lookAt(QString::fromLatin1(c.layer), c.seconds);
        EXPECT_NEAR(look.strokeStart, c.strokeStart, 1e-3);
        EXPECT_NEAR(look.strokeEnd, c.strokeEnd, 1e-3);
        EXPECT_NEAR(look.lineWidth, c.lineWidth, 1e-3);
        // The look holds radians and the table degrees, hence the conversion.
        EXPECT_NEAR(look.rotation * 180 / M_PI, c.rotationDegrees, 1e-3);
    }
}

TEST_F(CustomViewTest, EasedStrokeStartAndColoursBetweenKeys)
{
    CustomView view(clock);
    view.addUntitled1Animation();
    // Half way between the first two keys of "Big": the default-like easing is past half the change.
    const double half = 0.279 * 1.41 / 2;
    const CustomView::LayerLook look = view.lookAt(QStringLiteral("Big"), half);
    // Half of the way from 0.98 to 0.8 is 0.89. The easing curve has covered about 0.80 of the
    // change by then, so the real value is near 0.836, below the linear one.
    const double linear = 0.98 - (0.98 - 0.8) / 2;
    EXPECT_LT(look.strokeStart, linear);
    EXPECT_NEAR(look.strokeStart, 0.98 - 0.18 * TimingFunction(0.25, 0.1, 0.25, 1).valueAt(0.5), 1e-9);
    // The colour at the first key is opaque; the shadow breathes from 0.16.
    const CustomView::LayerLook start = view.lookAt(QStringLiteral("Big"), 0);
    EXPECT_EQ(start.strokeColor.alpha(), 255);
    EXPECT_NEAR(start.shadowOpacity, 0.16, 1e-9);
    // 0.705 s is half of the 1.41 s cycle, where the shadow has doubled from 0.16 to 0.32.
    EXPECT_NEAR(view.lookAt(QStringLiteral("Big"), 0.705).shadowOpacity, 0.32, 1e-9);
}

TEST_F(CustomViewTest, TheClockDrivesTheCycleAndRemovingHidesTheArcs)
{
    CustomView view(clock);
    for (const QString& id : {QStringLiteral("Big"), QStringLiteral("Middle"), QStringLiteral("Centersmall")})
        EXPECT_EQ(view.presentationLook(id).strokeColor.alpha(), 0);
    view.addUntitled1Animation();
    advance(*clock, 0.279 * 1.41);
    EXPECT_NEAR(view.presentationLook(QStringLiteral("Big")).strokeStart, 0.8, 1e-6);
    // A thousand cycles later it is at the same point of its cycle.
    advance(*clock, 1.41 * 1000);
    EXPECT_NEAR(view.presentationLook(QStringLiteral("Big")).strokeStart, 0.8, 1e-6);
    view.removeAllAnimations();
    EXPECT_EQ(view.presentationLook(QStringLiteral("Big")).strokeColor.alpha(), 0);
    // The background oval still has its shadow after the animations are gone, so removal does not
    // blank the whole view.
    EXPECT_NEAR(view.presentationLook(QStringLiteral("bgoval")).shadowOpacity, 0.56, 1e-9);
}

TEST_F(CustomViewTest, ResetRestylesOnlyTheNamedLayers)
{
    CustomView view(clock);
    view.addUntitled1Animation();
    view.resetLayerPropertiesForLayerIdentifiers(QStringList{QStringLiteral("Middle")});
    EXPECT_EQ(view.lookAt(QStringLiteral("Middle"), 0).strokeColor.alpha(), 255);
}

TEST_F(CustomViewTest, GroupDurations)
{
    const auto groups = CustomView::untitled1Animations();
    EXPECT_EQ(groups.at(QStringLiteral("Big")).timing().duration, QCMethod::kEndless);
    EXPECT_EQ(groups.at(QStringLiteral("Big")).timing().fillMode, FillMode::forwards);
    // An empty list has no longest animation and yields 0.
    EXPECT_EQ(QCMethod::maxDurationFromAnimations({}), 0);
    KeyframeAnimation once;
    once.timing.duration = 2;
    once.timing.beginTime = 1;
    once.timing.autoreverses = true;
    // Running back again doubles the 2 s to 4, and the start delay of 1 s is added once: 1 + 2 * 2
    // = 5.
    EXPECT_EQ(QCMethod::maxDurationFromAnimations({Animation{once}}), 5);
}
