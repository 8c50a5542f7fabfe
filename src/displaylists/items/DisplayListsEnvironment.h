#pragma once

#include "displaylists/sections/DividerCalendar.h"
#include "foundation/Executor.h"

#include <memory>

namespace tdl::displaylists {

// What the display lists take from outside: the wall clock and calendar of
// the date sections ("now" is read anew for every structure built), and the
// main queue on which the rows' requests answer. Immutable; shared by every
// proxy of one model.
struct DisplayListsEnvironment {
    std::shared_ptr<const DividerCalendar> calendar;
    std::shared_ptr<foundation::Executor> mainQueue;

    // The local wall clock and calendar, and `mainQueue`.
    static std::shared_ptr<const DisplayListsEnvironment> standard(std::shared_ptr<foundation::Executor> mainQueue)
    {
        return std::make_shared<const DisplayListsEnvironment>(DisplayListsEnvironment{std::make_shared<LocalDividerCalendar>(), std::move(mainQueue)});
    }
};

}  // namespace tdl::displaylists
