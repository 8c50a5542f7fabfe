#pragma once

#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/views/lists/AtomPresenter.h"

#include <QtGlobal>

#include <memory>

namespace tdl::ui {

// The frame of every category page: a two-pane split over a bottom bar. The
// page that fills it last records itself as its active presenter; the layout
// itself never reads that. Main thread.
class LayoutForGroupListPresenter : public AtomPresenter {
public:
    // Held weakly.
    virtual std::shared_ptr<AtomPresenter> activePresenter() const = 0;
    virtual void setActivePresenter(std::weak_ptr<AtomPresenter> presenter) = 0;
    virtual AtomPresenterContainerImpl& firstContainer() = 0;
    virtual AtomPresenterContainerImpl& secondContainer() = 0;
    virtual AtomPresenterContainerImpl& bottomBarContainer() = 0;
    virtual qreal bottomContainerHeight() const = 0;
    virtual void setBottomContainerHeight(qreal height) = 0;
};

}  // namespace tdl::ui
