#pragma once

#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/views/lists/AtomPresenter.h"

#include <QtGlobal>

namespace tdl::ui {

// A pane of three slots from top to bottom: a top bar, the content, a bottom
// bar of adjustable height. Main thread.
class LayoutForFileListPresenter : public AtomPresenter {
public:
    virtual AtomPresenterContainerImpl& topBarContainer() = 0;
    virtual AtomPresenterContainerImpl& contentContainer() = 0;
    virtual AtomPresenterContainerImpl& bottomBarContainer() = 0;
    virtual qreal bottomBarHeight() const = 0;
    virtual void setBottomBarHeight(qreal height) = 0;
};

}  // namespace tdl::ui
