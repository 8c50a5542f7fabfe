#pragma once

#include <memory>

namespace tdl::ui {

class AnimatedPresentationController;

class AnimatedPresentationControllerDelegate {
public:
    virtual ~AnimatedPresentationControllerDelegate() = default;
    virtual void animatedPresentationControllerDidChange(AnimatedPresentationController& controller) = 0;
};

// Counts the view transitions a presenter container runs, so it can tell a
// view being presented or removed from one at rest. Runs no animation; the
// delegate (held weakly) is told after every change of a counter. Main thread.
class AnimatedPresentationController {
public:
    std::shared_ptr<AnimatedPresentationControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<AnimatedPresentationControllerDelegate>& delegate) { m_delegate = delegate; }

    void willPresent();
    void didPresent();
    void willRemove();
    void didRemove();

    bool isRemoving() const { return m_removingCounter != 0; }
    bool isPresenting() const { return m_presentingCounter != 0; }
    int presentedCounter() const { return m_presentedCounter; }

private:
    void notify();

    std::weak_ptr<AnimatedPresentationControllerDelegate> m_delegate;
    int m_removingCounter = 0;
    int m_presentingCounter = 0;
    int m_presentedCounter = 0;
};

}  // namespace tdl::ui
