#pragma once

#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/views/lists/AtomPresenter.h"

#include <QtGlobal>

namespace tdl::ui {

// A main area over a bottom bar of adjustable height. Main thread.
class ContentWithBottomBarPresenter : public AtomPresenter {
public:
    virtual AtomPresenterContainerImpl& mainContainer() = 0;
    virtual AtomPresenterContainerImpl& bottomBarContainer() = 0;
    // Pixels; 0 until set, and then the bar is as tall as what it shows.
    virtual qreal bottomContainerHeight() const = 0;
    virtual void setBottomContainerHeight(qreal height) = 0;
};

}  // namespace tdl::ui
