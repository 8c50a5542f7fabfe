/*
 * Keeps the last report of one computation and derives from it the progress to show. start, update
 * and finish each replace the whole state and run applyState, which queues a listener call if the
 * shown value changed and arms a tick while a maximum is set. Each tick recomputes the value from
 * the last report and the clock, then arms the next. The helpers take the lock their callers
 * already hold, so it has to be recursive.
 */
#include "model/progress/CalculationItem.h"

#include <chrono>
#include <utility>

namespace tdl::model {

namespace {

// The curve depends on elapsed time, not on the number of ticks, so another interval changes only
// how smoothly the value moves.
constexpr auto tickInterval = std::chrono::milliseconds(100);

}  // namespace

CalculationItem::CalculationItem(ComputationType type, std::shared_ptr<foundation::Executor> queue,
                                 std::shared_ptr<foundation::Executor> listenerQueue,
                                 std::shared_ptr<foundation::Clock> clock)
    : m_listenerQueue(std::move(listenerQueue)), m_type(type), m_queue(std::move(queue)), m_clock(std::move(clock))
{
    // now() reads m_clock, so this has to wait until the members are initialised.
    m_state.time = now();
}

std::shared_ptr<CalculationItem> CalculationItem::create(ComputationType type,
                                                         std::shared_ptr<foundation::Executor> queue,
                                                         std::shared_ptr<foundation::Executor> listenerQueue,
                                                         std::shared_ptr<foundation::Clock> clock)
{
    // The constructor is private, so make_shared cannot be used. Ownership by a shared_ptr is what
    // makes weak_from_this work in the queued calls.
    return std::shared_ptr<CalculationItem>(
        new CalculationItem(type, std::move(queue), std::move(listenerQueue), std::move(clock)));
}

void CalculationItem::setListener(std::weak_ptr<CalculationItemListener> listener)
{
    std::lock_guard lock(m_lock);
    m_listener = std::move(listener);
}

double CalculationItem::now() const
{
    return std::chrono::duration<double>(m_clock->now().time_since_epoch()).count();
}

void CalculationItem::start(std::optional<double> maxProgress)
{
    std::lock_guard lock(m_lock);
    m_state = State{false, 0.0, maxProgress, now()};
    // Runs before the start report is queued: restarting an item that shows 0.4 queues an update
    // to 0 first, while a new item already shows 0 and queues only the start.
    applyState();
    if (!m_listener.expired()) {
        // Weak in the queued call: a pending report keeps neither the item nor
        // the listener alive (the listener usually owns the queue).
        m_listenerQueue->async([weakListener = m_listener, weakSelf = weak_from_this()] {
            auto listener = weakListener.lock();
            auto self = weakSelf.lock();
            if (listener && self)
                listener->calculationItemDidStart(*self);
        });
    }
}

void CalculationItem::update(double progress, std::optional<double> maxProgress)
{
    std::lock_guard lock(m_lock);
    m_state = State{false, progress, maxProgress, now()};
    applyState();
}

void CalculationItem::finish()
{
    std::lock_guard lock(m_lock);
    // With no maximum in the state, a tick still pending finds nothing to approach and arms no
    // other.
    m_state = State{true, 1.0, std::nullopt, now()};
    applyState();
}

Progress CalculationItem::progress() const
{
    std::lock_guard lock(m_lock);
    return m_privateProgress;
}

std::shared_ptr<const ProgressDescriptor> CalculationItem::progressDescriptor() const
{
    std::lock_guard lock(m_lock);
    return m_progressDescriptor;
}

void CalculationItem::setProgressDescriptor(std::shared_ptr<const ProgressDescriptor> descriptor)
{
    std::lock_guard lock(m_lock);
    m_progressDescriptor = std::move(descriptor);
}

std::optional<std::string> CalculationItem::progressDescription() const
{
    std::lock_guard lock(m_lock);
    if (!m_progressDescriptor)
        return std::nullopt;
    // The descriptor runs under the item's lock, so it must not wait for another thread that needs
    // this item.
    return m_progressDescriptor->progressDescription();
}

void CalculationItem::applyState()
{
    if (m_state.finished) {
        const Progress previous = m_privateProgress;
        m_privateProgress = Progress::finished();
        progressDidChange(previous);
    } else if (!m_privateProgress.isFinished()) {
        // Once the shown progress is finished neither branch runs, so a late report changes
        // m_state but not what is shown.
        const Progress previous = m_privateProgress;
        m_privateProgress = Progress::inProgress(m_state.progress);
        progressDidChange(previous);
        scheduleTick();
    }
}

void CalculationItem::progressDidChange(const Progress& previous)
{
    std::lock_guard lock(m_lock);
    if (previous == m_privateProgress)
        return;
    if (m_listener.expired())
        return;
    // Decided now rather than in the queued call: an update queued just before the finish would
    // otherwise be delivered as a second finish.
    const bool finished = m_privateProgress.isFinished();
    m_listenerQueue->async([weakListener = m_listener, weakSelf = weak_from_this(), finished] {
        auto listener = weakListener.lock();
        auto self = weakSelf.lock();
        if (!listener || !self)
            return;
        if (finished)
            listener->calculationItemDidFinish(*self);
        else
            listener->calculationItemDidUpdate(*self);
    });
}

void CalculationItem::scheduleTick()
{
    std::lock_guard lock(m_lock);
    // Without a maximum the shown value stays at the reported one until the next report.
    if (!m_state.maxProgress)
        return;
    m_queue->asyncAfter(tickInterval, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->tick();
    });
}

void CalculationItem::tick()
{
    std::lock_guard lock(m_lock);
    // A report may have arrived between arming this tick and running it, so both conditions are
    // tested again.
    if (m_privateProgress.isFinished() || !m_state.maxProgress)
        return;
    const double shown = m_privateProgress.value();
    const double max = *m_state.maxProgress;
    // Ends the ticking when the shown value is already at or past the maximum; the negated form
    // also stops on NaN.
    if (!(max > shown))
        return;
    const double current = now();
    if (!(current > m_state.time))
        return;  // the clock went back: wait for the next report
    const double dt = current - m_state.time;
    const double k = weight() / 10.0;
    // dt is above zero here, so the division is defined even for a weight of 0. With weight 20, k
    // is 2; 0.5 s after a report f is 0.5 / 2.5 = 0.2, so a report of 0 with maximum 0.5 shows
    // 0.1.
    const double f = dt / (dt + k);
    const double v = m_state.progress + (max - m_state.progress) * f;
    // Rounding can bring v up to the maximum once f is close to 1; this keeps the shown value
    // below it.
    if (max > v) {
        const Progress previous = m_privateProgress;
        m_privateProgress = Progress::inProgress(v);
        progressDidChange(previous);
    }
    scheduleTick();
}

}  // namespace tdl::model
