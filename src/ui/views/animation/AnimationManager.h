#pragma once

#include "ui/views/animation/LayerAnimation.h"

class QWidget;
class QPoint;

namespace tdl::ui {

// Ready-made animations (fades, scales, shifts, reveal and hide groups, an
// endless bounce) and the pointer-over-view test. Stateless; main thread.
class AnimationManager {
public:
    AnimationManager() = delete;

    static Animation opacityAnimationFromTo(double from, double to);
    static Animation hideAnimationWithDuration(float duration);
    static Animation revealAnimationWithDuration(float duration);
    static Animation scaleAnimationFromTo(double from, double to);
    static Animation uniformScaleFromToWithDuration(double from, double to, float duration);
    static Animation shiftHorizontal(bool horizontal, double from, double to, bool accelerating);
    static Animation shiftToHideAnimationWithDuration(float duration);
    static Animation shiftToRevealAnimationWithDuration(float duration);
    static Animation revealToUpGroupWithDuration(float duration);
    static Animation fadeToRightGroupWithDuration(float duration);
    // From `from` to `to` and back in 2 x fall seconds, then a rest of `delay`, practically for ever.
    static Animation bouncingAlongXAxis(double from, double to, double fallDuration, double delay);
    static Animation bouncingAlongXAxis(double from, double to, bool withoutDelay);

    // Whether the pointer (at `globalPosition`) is over the widget's own rectangle.
    static bool isMouseOverViewBounds(const QWidget& view, const QPoint& globalPosition);
    // The same, counting only the part of the widget its scroll area shows.
    static bool isMouseOverView(const QWidget& view, const QPoint& globalPosition);
};

}  // namespace tdl::ui
