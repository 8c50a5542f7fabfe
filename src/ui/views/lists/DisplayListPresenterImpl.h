#pragma once

#include "foundation/Executor.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewControllerDataSource.h"
#include "ui/views/lists/DisplayListOutlineViewConfig.h"
#include "ui/views/lists/DisplayListOutlineViewConfigListener.h"
#include "ui/views/lists/DisplayListPresenter.h"
#include "ui/views/lists/ResponderAction.h"

#include <QPointer>

#include <memory>

namespace tdl::ui {

class BaseListDisplayItemOutlineViewController;

// The presenter of one list pane: owns the list controller and its
// configuration, keeps the selected item (or the row next to it when it
// vanished) across reloads through the structure's selection container, and
// turns the list's keyboard moves into focus moves for its owner. The
// controller's view may be put into any container; the presenter deletes it
// when it goes, unless a parent deleted it first. Main thread.
class DisplayListPresenterImpl final : public DisplayListPresenter,
                                       public DisplayListOutlineViewConfigListener,
                                       public BaseListDisplayItemOutlineViewControllerDataSource {
public:
    DisplayListPresenterImpl(std::shared_ptr<DisplayListOutlineViewConfig> config,
                             std::shared_ptr<foundation::Executor> mainQueue);
    ~DisplayListPresenterImpl() override;

    DisplayListPresenterListener* listener() const override { return m_listener; }
    void setListener(DisplayListPresenterListener* listener) override { m_listener = listener; }
    Item selectedItem() const override;
    Item selectedItemNeighbor() const;
    Item parentOfSelectedItem() const override;
    void displayStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure) override;
    void selectItem(const std::function<bool(const displaylists::BaseListDisplayItem&)>& where) override;
    void showPreviewOfSelectedItem() override;
    void reloadData() override;
    QWidget* view() override;
    void takeFocus() override;

    void outlineSelectionDidChange() override;
    void moveToNext() override;
    void moveToPrevious() override;
    void spaceKeyPressed() override;
    int rowToSelect(CommonOutlineView* outlineView, BaseListDisplayItemOutlineViewController& controller) override;

    BaseListDisplayItemOutlineViewController* controller() const { return m_vc; }
    const std::shared_ptr<DisplayListOutlineViewConfig>& config() const { return m_config; }

private:
    void tell(ResponderAction action);

    DisplayListPresenterListener* m_listener = nullptr;
    std::shared_ptr<DisplayListOutlineViewConfig> m_config;
    QPointer<BaseListDisplayItemOutlineViewController> m_vc;
};

}  // namespace tdl::ui
