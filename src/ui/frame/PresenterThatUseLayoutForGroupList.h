#pragma once

#include <memory>

namespace tdl::ui {

class LayoutForGroupListPresenter;

// A category page that fills a shared page frame: the coordinator hands it
// the frame of its kind each time it shows the page. Main thread.
class PresenterThatUseLayoutForGroupList {
public:
    virtual ~PresenterThatUseLayoutForGroupList() = default;
    virtual void setLayoutPresenter(std::shared_ptr<LayoutForGroupListPresenter> layout) = 0;
};

}  // namespace tdl::ui
