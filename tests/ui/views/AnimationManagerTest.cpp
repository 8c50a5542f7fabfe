/*
 * Checks animations by computing their values at chosen times, with no widget or running clock,
 * and checks the counting in AnimatedPresentationController through a delegate that counts its
 * calls.
 */
#include "ui/views/animation/AnimationManager.h"
#include "ui/views/animation/AnimatedPresentationController.h"

#include <gtest/gtest.h>

using namespace tdl::ui;

namespace {

double x(const Animation& animation, double t)
{
    return std::get<double>(valuesAt(animation, t).at(QStringLiteral("transform.translation.x")));
}

}  // namespace

// The bounce goes from -50 to 0 and back in 1 s. The paused form adds 0.5 s of rest, so its period
// is 1.5 s and 2.0 s is the middle of the second round.
TEST(AnimationManagerTest, BounceRepeatsWithAndWithoutItsPause)
{
    const Animation quick = AnimationManager::bouncingAlongXAxis(-50, 0, true);
    EXPECT_EQ(quick.timing().duration, 1.0);
    EXPECT_NEAR(x(quick, 0), -50, 1e-9);
    EXPECT_NEAR(x(quick, 0.5), 0, 1e-9);
    EXPECT_NEAR(x(quick, 1.0), -50, 1e-9);
    // Far into the repetition the phase must still hold: 1000.25 s is 0.25 s into a round. The
    // looser tolerance allows for rounding at large times.
    EXPECT_NEAR(x(quick, 1000.25), x(quick, 0.25), 1e-6);

    const Animation paused = AnimationManager::bouncingAlongXAxis(-50, 0, false);
    EXPECT_EQ(paused.timing().duration, 1.5);
    // During the pause the layer shows its own position: the animation gives no value.
    EXPECT_FALSE(valuesAt(paused, 1.25).count(QStringLiteral("transform.translation.x")));
    EXPECT_NEAR(x(paused, 1.5 + 0.5), 0, 1e-9);
}

TEST(AnimationManagerTest, FadesAreLinearAndShiftsEase)
{
    const Animation hide = AnimationManager::hideAnimationWithDuration(2);
    // After 0.5 s of 2 s a quarter of the fade is done, leaving 0.75.
    EXPECT_NEAR(std::get<double>(valuesAt(hide, 0.5).at(QStringLiteral("opacity"))), 0.75, 1e-9);
    EXPECT_FALSE(std::get<BasicAnimation>(AnimationManager::scaleAnimationFromTo(1, 2).kind).timingFunction);
    const Animation reveal = AnimationManager::revealToUpGroupWithDuration(1);
    const auto values = valuesAt(reveal, 0.5);
    EXPECT_NEAR(std::get<double>(values.at(QStringLiteral("opacity"))), 0.5, 1e-9);
    EXPECT_GT(std::get<double>(values.at(QStringLiteral("transform.translation.y"))), 0);
    EXPECT_EQ(TimingFunction::linear().valueAt(0.3), 0.3);
}

namespace {

class CountingDelegate final : public AnimatedPresentationControllerDelegate {
public:
    int calls = 0;
    void animatedPresentationControllerDidChange(AnimatedPresentationController&) override { ++calls; }
};

}  // namespace

// Presentations may overlap: with two begun and one done, the controller is still presenting.
TEST(AnimationManagerTest, PresentationCounting)
{
    AnimatedPresentationController controller;
    auto delegate = std::make_shared<CountingDelegate>();
    controller.setDelegate(delegate);
    EXPECT_FALSE(controller.isPresenting());
    controller.willPresent();
    controller.willPresent();
    controller.didPresent();
    EXPECT_TRUE(controller.isPresenting());
    controller.didPresent();
    EXPECT_FALSE(controller.isPresenting());
    EXPECT_EQ(controller.presentedCounter(), 2);
    // Two presentations make six calls to the delegate, more than one for each will or did.
    EXPECT_EQ(delegate->calls, 6);
    // The test lets go of its delegate here, and the counting must go on: one removal takes the
    // counter from 2 to 1.
    delegate.reset();
    controller.willRemove();
    controller.didRemove();
    EXPECT_EQ(controller.presentedCounter(), 1);
    EXPECT_FALSE(controller.isRemoving());
}
