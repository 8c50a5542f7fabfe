#pragma once

#include "foundation/Executor.h"
#include "ui/shell/ShellPresenterFactory.h"

#include <memory>

namespace tdl::ui {
class ShellModelGateway;
}

namespace tdl::app {

// The one maker of the shell's pages. Until the category pages exist, a
// category row gets a page with its title and what was found; the empty
// states are EmptyContentPresenterImpl pages, whose Rescan buttons switch the
// model's categories. Main thread.
class AppFactory final : public ui::ShellPresenterFactory {
public:
    AppFactory(std::shared_ptr<ui::ShellModelGateway> model, std::shared_ptr<foundation::SerialExecutor> mainQueue)
        : m_model(std::move(model)), m_mainQueue(std::move(mainQueue))
    {}

    std::shared_ptr<ui::CategoryMainContentPresenter> createCategoryPresenter(
        const ui::AppCategoryGroupType& type) override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createMoreAppsPresenter() override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createExcludedCategoryEmptyContentPresenter(
        model::DisplayElement element, bool afterRemoval, bool isEnabled, std::function<void()> rescanAction) override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createNoFoldersEmptyContentPresenter(
        model::ScanCanceledReason reason) override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createCheckingFoldersEmptyContentPresenter() override;

private:
    std::shared_ptr<ui::ShellModelGateway> m_model;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
};

}  // namespace tdl::app
