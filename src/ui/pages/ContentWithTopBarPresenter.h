#pragma once

#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/views/lists/AtomPresenter.h"

#include <QtGlobal>

namespace tdl::ui {

// A top bar of adjustable height over a main area; a height of 0 collapses
// the bar. Main thread.
class ContentWithTopBarPresenter : public AtomPresenter {
public:
    virtual AtomPresenterContainerImpl& topContainer() = 0;
    virtual AtomPresenterContainerImpl& mainContainer() = 0;
    virtual qreal topBarHeight() const = 0;
    virtual void setTopBarHeight(qreal height) = 0;
};

}  // namespace tdl::ui
