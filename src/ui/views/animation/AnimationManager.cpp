/*
 * Builds animation descriptions from two small helpers, one for a from-to change of a single key
 * path and one for a group, and tests whether the pointer is over a widget. The plain builders
 * leave the duration at 0; those that take a duration call them and fill it in afterwards. Nothing
 * is started here: the caller gets a value to play.
 */
#include "ui/views/animation/AnimationManager.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <limits>

namespace tdl::ui {

namespace {

Animation basic(const QString& keyPath, double from, double to, std::optional<TimingFunction> timing, double duration)
{
    BasicAnimation a;
    a.keyPath = keyPath;
    a.from = from;
    a.to = to;
    a.timingFunction = timing;
    a.timing.duration = duration;
    return {a};
}

Animation group(std::vector<Animation> members, double duration)
{
    AnimationGroup g;
    g.animations = std::move(members);
    g.timing.duration = duration;
    return {g};
}

}  // namespace

Animation AnimationManager::opacityAnimationFromTo(double from, double to)
{
    return basic(QStringLiteral("opacity"), from, to, TimingFunction::linear(), 0);
}

Animation AnimationManager::hideAnimationWithDuration(float duration)
{
    Animation a = opacityAnimationFromTo(1, 0);
    a.timing().duration = duration;
    return a;
}

Animation AnimationManager::revealAnimationWithDuration(float duration)
{
    Animation a = opacityAnimationFromTo(0, 1);
    a.timing().duration = duration;
    return a;
}

Animation AnimationManager::scaleAnimationFromTo(double from, double to)
{
    return basic(QStringLiteral("transform.scale"), from, to, std::nullopt, 0);
}

Animation AnimationManager::uniformScaleFromToWithDuration(double from, double to, float duration)
{
    Animation a = scaleAnimationFromTo(from, to);
    a.timing().duration = duration;
    return a;
}

Animation AnimationManager::shiftHorizontal(bool horizontal, double from, double to, bool accelerating)
{
    const QString keyPath = QStringLiteral("transform.translation.") + (horizontal ? u'x' : u'y');
    return basic(keyPath, from, to, accelerating ? TimingFunction::easeOut() : TimingFunction(0, 0.4, 0.4, 0.75), 0);
}

Animation AnimationManager::shiftToHideAnimationWithDuration(float duration)
{
    // Ends 15 units off along x, while the reveal below starts 15 units off along y and comes to
    // rest at 0, the view's own place.
    Animation a = shiftHorizontal(true, 0, 15, true);
    a.timing().duration = duration;
    return a;
}

Animation AnimationManager::shiftToRevealAnimationWithDuration(float duration)
{
    Animation a = shiftHorizontal(false, 15, 0, false);
    a.timing().duration = duration;
    return a;
}

Animation AnimationManager::revealToUpGroupWithDuration(float duration)
{
    // The fade, the shift and the group share one duration, so both parts end together.
    return group({revealAnimationWithDuration(duration), shiftToRevealAnimationWithDuration(duration)}, duration);
}

Animation AnimationManager::fadeToRightGroupWithDuration(float duration)
{
    return group({hideAnimationWithDuration(duration), shiftToHideAnimationWithDuration(duration)}, duration);
}

Animation AnimationManager::bouncingAlongXAxis(double from, double to, double fallDuration, double delay)
{
    Animation fall =
        basic(QStringLiteral("transform.translation.x"), from, to, TimingFunction(0.4, 0, 0.75, 0.42), fallDuration);
    // Running forth and back doubles the fall's time, hence the 2 * fallDuration in the group
    // below. The group lasts longer than its member by the delay, which makes the pause between
    // bounces.
    fall.timing().autoreverses = true;
    fall.timing().removedOnCompletion = false;
    Animation bounce = group({fall}, 2 * fallDuration + delay);
    bounce.timing().repeatCount = std::numeric_limits<float>::max();
    bounce.timing().removedOnCompletion = false;
    return bounce;
}

Animation AnimationManager::bouncingAlongXAxis(double from, double to, bool withoutDelay)
{
    // One round takes 2 * 0.5 = 1 second without the delay, or 1.5 seconds with it, the last half
    // second at rest.
    return bouncingAlongXAxis(from, to, 0.5, withoutDelay ? 0 : 0.5);
}

bool AnimationManager::isMouseOverViewBounds(const QWidget& view, const QPoint& globalPosition)
{
    if (!view.window() || !view.isVisible())
        return false;
    // rect() starts at (0, 0) in the widget's own coordinates, so the global point has to be
    // mapped first.
    return view.rect().contains(view.mapFromGlobal(globalPosition));
}

bool AnimationManager::isMouseOverView(const QWidget& view, const QPoint& globalPosition)
{
    if (!isMouseOverViewBounds(view, globalPosition))
        return false;
    // The nearest scroll area above the view decides: the pointer must also be over its viewport,
    // so a row scrolled partly out of sight counts only where it shows. With no scroll area above,
    // the view's own rectangle is enough.
    for (QWidget* parent = view.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(parent))
            return isMouseOverViewBounds(*scrollArea->viewport(), globalPosition);
    }
    return true;
}

}  // namespace tdl::ui
