#pragma once

class QWidget;

namespace tdl::ui {

// A presenter with one root view. Main thread.
class AtomPresenter {
public:
    virtual ~AtomPresenter() = default;
    virtual QWidget* view() = 0;
};

}  // namespace tdl::ui
