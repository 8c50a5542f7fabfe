#pragma once

#include "foundation/Executor.h"
#include "ui/removal/presenters/RemoveTablePresenter.h"

#include <memory>

namespace tdl::ui {

class CommonOutlineView;
class DisplayListPresenterImpl;
class RemoveModelGateway;
class RemoveTableViewConfig;

// The remove sheet's list: one display-list pane over the remove table's
// configuration, which it keeps and tells the view mode before each new
// structure. Main thread.
class RemoveTablePresenterImpl final : public RemoveTablePresenter {
public:
    // `model` takes the rows' check boxes; none drops them.
    explicit RemoveTablePresenterImpl(std::shared_ptr<foundation::Executor> mainQueue,
                                      std::shared_ptr<RemoveModelGateway> model = nullptr);
    ~RemoveTablePresenterImpl() override;

    void show(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
              removal::RemoveListView viewMode) override;
    QWidget* view() override;
    void takeFocus() override;

    DisplayListPresenterImpl& listPresenter() const { return *m_vc; }
    RemoveTableViewConfig& config() const { return *m_config; }
    CommonOutlineView& outlineView() const;
    removal::RemoveListView viewMode() const;

private:
    std::shared_ptr<RemoveTableViewConfig> m_config;
    std::unique_ptr<DisplayListPresenterImpl> m_vc;
};

}  // namespace tdl::ui
