#include "app/AppFactory.h"

#include "model/app/DisplayElementTexts.h"
#include "ui/pages/empty/EmptyContentPresenterImpl.h"
#include "ui/shell/CategoryPlaceholderPage.h"
#include "ui/shell/ShellModelGateway.h"

namespace tdl::app {

using ui::CategoryMainContentPresenter;
using ui::CategoryPlaceholderPage;

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createCategoryPresenter(const ui::AppCategoryGroupType& type)
{
    const auto element = type.element();
    if (!element)
        return nullptr;
    return std::make_shared<CategoryPlaceholderPage>(*element, m_model, m_mainQueue);
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createMoreAppsPresenter()
{
    return std::make_shared<CategoryPlaceholderPage>(QStringLiteral("More Apps"),
                                                     QStringLiteral("Nothing to show here yet."));
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createExcludedCategoryEmptyContentPresenter(
    model::DisplayElement element, bool afterRemoval, bool isEnabled, std::function<void()> rescanAction)
{
    auto empty = std::make_shared<ui::EmptyContentPresenterImpl>();
    empty->configureCategoryState(element, m_model->categoriesSettings(), afterRemoval, isEnabled,
                                  std::move(rescanAction));
    return empty;
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createNoFoldersEmptyContentPresenter(
    model::ScanCanceledReason reason)
{
    if (reason != model::ScanCanceledReason::noDirectoriesForScan &&
        reason != model::ScanCanceledReason::noAccessibleFolders)
        return nullptr;
    auto empty = std::make_shared<ui::EmptyContentPresenterImpl>();
    empty->configureScanCanceled(reason);
    return empty;
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createCheckingFoldersEmptyContentPresenter()
{
    auto empty = std::make_shared<ui::EmptyContentPresenterImpl>();
    empty->configureCheckingFolders();
    return empty;
}

}  // namespace tdl::app
