/*
 * Puts the steady clock and QTimer behind the foundation clock interface; ticks arrive as events,
 * so a busy event loop delays them.
 */
#include "app/QtClock.h"

#include <QTimer>

#include <chrono>
#include <thread>

namespace tdl::app {

namespace {

class TimerTicker final : public foundation::Ticker {
public:
    TimerTicker(foundation::Duration interval, foundation::Task tick)
    {
        // Any fraction of a millisecond is dropped: 16.7 ms becomes 16 ms.
        m_timer.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(interval));
        QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
    }
    void start() override
    {
        // QTimer::start on a running timer begins the interval anew, so without the check repeated
        // calls would keep putting off the next tick.
        if (!m_timer.isActive())
            m_timer.start();
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

}  // namespace

foundation::TimePoint QtClock::now() const
{
    return foundation::SteadyClock::now();
}

void QtClock::sleepFor(foundation::Duration d)
{
    std::this_thread::sleep_for(d);
}

std::unique_ptr<foundation::Ticker> QtClock::makeTicker(foundation::Duration interval, foundation::Task tick)
{
    return std::make_unique<TimerTicker>(interval, std::move(tick));
}

}  // namespace tdl::app
