/*
 * Steps the transition counters; each will call needs its matching did call, or isPresenting or
 * isRemoving stays true.
 */
#include "ui/views/animation/AnimatedPresentationController.h"

namespace tdl::ui {

void AnimatedPresentationController::notify()
{
    if (auto delegate = m_delegate.lock())
        delegate->animatedPresentationControllerDidChange(*this);
}

void AnimatedPresentationController::willPresent()
{
    ++m_presentingCounter;
    notify();
}

void AnimatedPresentationController::didPresent()
{
    // Two notices go out; at the first, presentedCounter does not yet include this view.
    --m_presentingCounter;
    notify();
    ++m_presentedCounter;
    notify();
}

void AnimatedPresentationController::willRemove()
{
    ++m_removingCounter;
    notify();
}

void AnimatedPresentationController::didRemove()
{
    --m_removingCounter;
    notify();
    --m_presentedCounter;
    notify();
}

}  // namespace tdl::ui
