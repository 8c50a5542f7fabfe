#pragma once

namespace tdl::ui {

// Told when the keyboard moves the focus out of a list. Main thread.
class MoveEventsProtocol {
public:
    virtual ~MoveEventsProtocol() = default;
    virtual void moveToNext() = 0;
    virtual void moveToPrevious() = 0;
};

}  // namespace tdl::ui
