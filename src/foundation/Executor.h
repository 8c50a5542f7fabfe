#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace tdl::foundation {

using Task = std::function<void()>;
using SteadyClock = std::chrono::steady_clock;
using Duration = SteadyClock::duration;
using TimePoint = SteadyClock::time_point;

// Something that runs tasks: now (in submission order) or after a delay.
// A task due sooner runs before one due later, whatever the order of posting;
// tasks due at the same moment run in the order they were posted.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void async(Task task) = 0;
    virtual void asyncAfter(Duration delay, Task task) = 0;
};

// An executor that runs one task at a time, in order. `sync` runs a task on it
// and waits for it; called from a task of the same executor it runs inline
// (a queue entered synchronously as a lock must not deadlock on itself).
// The application's main queue is one of these (the Qt event loop in the app,
// a ManualExecutor in tests).
class SerialExecutor : public Executor {
public:
    virtual void sync(Task task) = 0;
    // True while the calling thread is running a task of this executor.
    virtual bool isCurrent() const = 0;
};

// A repeating tick that drives a repaint while something moves on screen.
// Stopped when made; its block runs on the thread of the loop that drives it
// (the event loop for the app's clock, the test's thread for the fake clock)
// and never after the ticker is gone.
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The source of monotonic time for timing (delays, throttles, minimum durations).
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Waits for `d`; a fake clock just advances.
    virtual void sleepFor(Duration d) = 0;
    // A ticker that calls `tick` about every `interval` while started. A
    // clock with no loop to drive it (the plain steady clock of the model)
    // hands out one that starts and stops but never ticks.
    virtual std::unique_ptr<Ticker> makeTicker(Duration interval, Task tick);
};

// The real steady clock.
class SystemClock final : public Clock {
public:
    TimePoint now() const override;
    void sleepFor(Duration d) override;
};

}  // namespace tdl::foundation
