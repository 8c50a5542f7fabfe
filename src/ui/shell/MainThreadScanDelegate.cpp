/*
 * Moves scan callbacks from the queue that raised them to the main queue, where the real delegate
 * is locked and told. The callbacks share one helper, which takes what to tell and, for a
 * question, what to answer once the delegate has gone. Arguments other than the model are copied
 * into the closure, since the caller's references need not last until the main queue runs it.
 */
#include "ui/shell/MainThreadScanDelegate.h"

#include "ui/views/threads/MainThread.h"

namespace tdl::ui {

using model::ScanProcessDelegate;

MainThreadScanDelegate::MainThreadScanDelegate(std::weak_ptr<ScanProcessDelegate> delegate,
                                               std::shared_ptr<foundation::Executor> mainQueue)
    : m_delegate(std::move(delegate)), m_mainQueue(std::move(mainQueue))
{}

bool MainThreadScanDelegate::relays(const ScanProcessDelegate* delegate) const
{
    // Comparing with the locked pointer makes an expired delegate answer false, even if a new
    // object now sits at the old address.
    const auto alive = m_delegate.lock();
    return alive && alive.get() == delegate;
}

void MainThreadScanDelegate::scanProgressDidChange(const model::ScanProgressState& state)
{
    onMain([state](ScanProcessDelegate& delegate) { delegate.scanProgressDidChange(state); });
}

void MainThreadScanDelegate::scanWillStart(model::AppModel& model, const std::vector<std::string>& folders)
{
    // The model outlives every request it runs, and so every delivery.
    onMain([&model, folders](ScanProcessDelegate& delegate) { delegate.scanWillStart(model, folders); });
}

void MainThreadScanDelegate::askToSkipFolder(model::PathNoAccessType type, const std::string& path,
                                             std::function<void(bool skip)> completion)
{
    // One of the two closures runs per delivery, so completion is either handed to the delegate or
    // answered here.
    onMain(
        [type, path, completion](ScanProcessDelegate& delegate) { delegate.askToSkipFolder(type, path, completion); },
        [completion] { completion(false); });
}

bool MainThreadScanDelegate::askToSkipFolders(const std::vector<model::PathNoAccessItem>& items,
                                              std::function<void(bool skip)> completion)
{
    // The shell's delegate (the workflow) asks about them all at once; one
    // that cannot is taken as a refusal, like a delegate that is gone.
    onMain(
        [items, completion](ScanProcessDelegate& delegate) {
            // A false return means the delegate did not take completion; one that called it and
            // still returned false would have it answered twice.
            if (!delegate.askToSkipFolders(items, completion))
                completion(false);
        },
        [completion] { completion(false); });
    // True says only that the question was taken; the answer comes later through completion.
    return true;
}

void MainThreadScanDelegate::scanCannotStart(model::ScanCanceledReason reason, std::function<void()> completion)
{
    // completion carries no answer here, so it runs even without a delegate and the caller can go
    // on.
    onMain([reason, completion](ScanProcessDelegate& delegate) { delegate.scanCannotStart(reason, completion); },
           [completion] { completion(); });
}

void MainThreadScanDelegate::onMain(std::function<void(ScanProcessDelegate&)> tell, std::function<void()> whenGone)
{
    // The closure holds a copy of the weak pointer and not this, so a queued delivery can still
    // run after the relay is destroyed.
    m_mainQueue->async([delegate = m_delegate, tell = std::move(tell), whenGone = std::move(whenGone)] {
        assertMainThread("MainThreadScanDelegate");
        if (auto alive = delegate.lock())
            tell(*alive);
        else if (whenGone)
            whenGone();
    });
}

}  // namespace tdl::ui
