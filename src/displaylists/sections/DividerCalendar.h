#pragma once

#include "foundation/DateExtra.h"

#include <chrono>

namespace tdl::displaylists {

// The wall clock and calendar the date sections are counted in: Gregorian,
// in one time zone. Any thread.
class DividerCalendar {
public:
    using Date = std::chrono::system_clock::time_point;

    virtual ~DividerCalendar() = default;
    virtual Date now() const = 0;
    virtual foundation::DateComponents components(Date date) const = 0;
};

// The system's wall clock in the process's local time zone.
class LocalDividerCalendar final : public DividerCalendar {
public:
    Date now() const override { return std::chrono::system_clock::now(); }
    foundation::DateComponents components(Date date) const override
    {
        return foundation::Calendar::current().components(date);
    }
};

}  // namespace tdl::displaylists
