/*
 * Bundles animations into one group whose duration covers the latest end among them.
 */
#include "ui/views/animation/QCMethod.h"

#include <algorithm>
#include <cmath>

namespace tdl::ui {

Animation QCMethod::groupAnimations(std::vector<Animation> animations, std::optional<FillMode> fillMode)
{
    AnimationGroup group;
    if (fillMode) {
        for (Animation& member : animations)
            member.timing().fillMode = *fillMode;
        group.timing.fillMode = *fillMode;
        group.timing.removedOnCompletion = false;
    }
    // Has to come before the move below, which takes the list's contents away.
    group.timing.duration = maxDurationFromAnimations(animations);
    group.animations = std::move(animations);
    return {group};
}

double QCMethod::maxDurationFromAnimations(const std::vector<Animation>& animations)
{
    double longest = 0;
    for (const Animation& animation : animations) {
        const AnimationTiming& t = animation.timing();
        const double repeats = t.repeatCount == 0 ? 1.0 : static_cast<double>(t.repeatCount);
        // Begin 0.5, duration 1, two repeats and reversing end at 0.5 + 1 x 2 x 2 = 4.5.
        longest = std::max(longest, t.beginTime + t.duration * repeats * (t.autoreverses ? 2 : 1));
    }
    // A group of infinite duration would get share 0, and its members' time would be 0 x infinity,
    // which is not a number.
    return std::isinf(longest) ? kEndless : longest;
}

}  // namespace tdl::ui
