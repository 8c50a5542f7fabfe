/*
 * Adds up counts under a mutex and hands snapshots of them to a callback. notify is the common
 * step: start calls it first, each report arms the next through the executor, and finish calls it
 * a last time before setting the flag that ends the cycle.
 */
#include "model/progress/ItemsProcessNotifier.h"

#include <chrono>
#include <optional>
#include <utility>

namespace tdl::model {

ItemsProcessNotifier::ItemsProcessNotifier(std::int64_t totalCount, NotifyAction notifyAction,
                                           std::shared_ptr<foundation::Executor> queue)
    : m_queue(std::move(queue)), m_totalCount(totalCount), m_notifyAction(std::move(notifyAction))
{}

std::shared_ptr<ItemsProcessNotifier> ItemsProcessNotifier::create(std::int64_t totalCount, NotifyAction notifyAction,
                                                                   std::shared_ptr<foundation::Executor> queue)
{
    return std::shared_ptr<ItemsProcessNotifier>(
        new ItemsProcessNotifier(totalCount, std::move(notifyAction), std::move(queue)));
}

void ItemsProcessNotifier::start()
{
    if (m_isStarted)
        return;
    m_isStarted = true;
    notify();
}

void ItemsProcessNotifier::addProcessed(std::int64_t count)
{
    std::lock_guard lock(m_accessQueue);
    m_processedCount += count;
}

void ItemsProcessNotifier::finish()
{
    {
        std::lock_guard lock(m_accessQueue);
        if (m_isCanceled)
            return;
    }
    // Must come before the flag is set, since notify reports nothing once canceled. The call it
    // arms stops when it sees the flag.
    notify();
    std::lock_guard lock(m_accessQueue);
    m_isCanceled = true;
}

void ItemsProcessNotifier::notify()
{
    // The copy lets the callback run without the mutex, which is not recursive: a callback that
    // calls addProcessed would otherwise deadlock.
    std::optional<ItemsProcessStateData> snapshot;
    {
        std::lock_guard lock(m_accessQueue);
        if (!m_isCanceled)
            snapshot.emplace(m_processedCount, m_totalCount);
    }
    if (!snapshot)
        return;
    m_notifyAction(*snapshot);
    const auto interval =
        std::chrono::duration_cast<foundation::Duration>(std::chrono::duration<double>(updateTimeInterval));
    // Armed after the callback returns, so a slow callback lengthens the period.
    m_queue->asyncAfter(interval, [self = shared_from_this()] { self->notify(); });
}

float progressFraction(std::int64_t processed, std::int64_t total)
{
    // 1 of 4 gives 0.25; 5 of 4, or a total of 0, gives 1.
    if (processed < total && total > 0)
        return static_cast<float>(processed) / static_cast<float>(total);
    return 1.0F;
}

float progressCurve(double t)
{
    if (t < 50.0)
        return static_cast<float>(t / 50.0 * 0.8);
    // At 100 s this gives 50 / 100 * 0.2 + 0.8 = 0.9.
    if (t < 150.0)
        return static_cast<float>((t - 50.0) / 100.0 * 0.2 + 0.8);
    return 1.0F;
}

}  // namespace tdl::model
