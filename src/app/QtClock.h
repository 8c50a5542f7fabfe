#pragma once

#include "foundation/Executor.h"

namespace tdl::app {

// The windows' clock: steady time, and tickers that are timers of the Qt event
// loop of the thread that makes them (the GUI thread).
class QtClock final : public foundation::Clock {
public:
    foundation::TimePoint now() const override;
    void sleepFor(foundation::Duration d) override;
    std::unique_ptr<foundation::Ticker> makeTicker(foundation::Duration interval, foundation::Task tick) override;
};

}  // namespace tdl::app
