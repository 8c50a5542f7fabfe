#include "app/AppFactory.h"

#include "model/app/DisplayElementTexts.h"
#include "ui/pages/ContentWithBottomBarPresenterImpl.h"
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"
#include "ui/pages/LayoutForGroupListPresenterImpl.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/TwoComponentsSplitViewPresenterImpl.h"
#include "ui/pages/list/FileListPresenterImpl.h"
#include "ui/pages/list/GroupListDisplayItemCellViewActionProviderImpl.h"
#include "ui/shell/AppWorkflow.h"
#include "ui/shell/CategoryPlaceholderPage.h"
#include "ui/views/lists/FileListTableViewConfig.h"

namespace tdl::app {

using model::DisplayElement;
using ui::CategoryMainContentPresenter;
using ui::CategoryPlaceholderPage;

// What the pages tell the coordinator: Left out of a page gives the focus to
// the sidebar; a category emptied by a removal becomes its empty state.
class AppFactory::WorkflowDelegate final : public ui::MoveResponderProtocol, public ui::FullRemoveActionListener {
public:
    void moveResponder(ui::ResponderAction action, ui::AtomPresenter&) override
    {
        if (action != ui::ResponderAction::moveToPrevPresenter)
            return;
        if (auto workflow = m_workflow.lock())
            workflow->moveResponderToLeftPresenter();
    }
    void allItemsRemoved(DisplayElement element) override
    {
        if (auto workflow = m_workflow.lock())
            workflow->allItemsRemoved(element);
    }
    std::weak_ptr<ui::AppWorkflow> m_workflow;
};

AppFactory::AppFactory(AppFactoryEnvironment environment)
    : m_environment(std::move(environment)), m_workflowDelegate(std::make_shared<WorkflowDelegate>())
{}

AppFactory::~AppFactory() = default;

void AppFactory::setWorkflow(std::weak_ptr<ui::AppWorkflow> workflow)
{
    m_workflowDelegate->m_workflow = std::move(workflow);
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createCategoryPresenter(const ui::AppCategoryGroupType& type)
{
    const auto element = type.element();
    if (!element)
        return nullptr;
    switch (*element) {
    case DisplayElement::biggestFiles:
    case DisplayElement::downloads:
    case DisplayElement::installerPackages:
    case DisplayElement::screenshots: {
        ui::DefaultCategoryWithPreviewPresenterImpl::Environment environment;
        environment.factory = shared_from_this();
        environment.model = m_environment.pageModel;
        environment.delegate = m_workflowDelegate;
        environment.removeActionsListener = m_workflowDelegate;
        return std::make_shared<ui::DefaultCategoryWithPreviewPresenterImpl>(std::move(environment), *element);
    }
    default: return std::make_shared<CategoryPlaceholderPage>(*element, m_environment.model, m_environment.mainQueue);
    }
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createMoreAppsPresenter()
{
    return std::make_shared<CategoryPlaceholderPage>(QStringLiteral("More Apps"),
                                                     QStringLiteral("Nothing to show here yet."));
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createExcludedCategoryEmptyContentPresenter(
    model::DisplayElement element, bool afterRemoval, bool isEnabled, std::function<void()>)
{
    const QString title = QString::fromUtf8(model::title(element));
    const QString files = QString::fromUtf8(model::filesTitle(element));
    QString message;
    if (!isEnabled)
        message = QStringLiteral("%1 are not searched: the category is switched off.").arg(files);
    else if (afterRemoval)
        message = QStringLiteral("All %1 were removed.").arg(files);
    else
        message = QStringLiteral("No %1 found").arg(files);
    return std::make_shared<CategoryPlaceholderPage>(title, message);
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createNoFoldersEmptyContentPresenter(
    model::ScanCanceledReason reason)
{
    switch (reason) {
    case model::ScanCanceledReason::noDirectoriesForScan:
        return std::make_shared<CategoryPlaceholderPage>(QStringLiteral("No folders to scan"),
                                                         QStringLiteral("No folders are specified to scan."));
    case model::ScanCanceledReason::noAccessibleFolders:
        return std::make_shared<CategoryPlaceholderPage>(
            QStringLiteral("Cannot scan the folders"),
            QStringLiteral("None of the folders to scan can be read. Check their permissions and rescan."));
    default: return nullptr;
    }
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createCheckingFoldersEmptyContentPresenter()
{
    return std::make_shared<CategoryPlaceholderPage>(QString(),
                                                     QStringLiteral("Checking the specified folders to scan..."));
}

std::shared_ptr<ui::LayoutForGroupListPresenter> AppFactory::createLayoutForGroupListPresenter(
    ui::SplitViewConstraints constraints, ui::SplitViewPreferences preferences)
{
    return std::make_shared<ui::LayoutForGroupListPresenterImpl>(constraints, preferences);
}

std::shared_ptr<ui::TwoComponentsSplitViewPresenter> AppFactory::createTwoComponentsSplitViewPresenter()
{
    return std::make_shared<ui::TwoComponentsSplitViewPresenterImpl>();
}

std::shared_ptr<ui::ContentWithBottomBarPresenter> AppFactory::createContentWithBottomBarPresenter()
{
    return std::make_shared<ui::ContentWithBottomBarPresenterImpl>();
}

std::shared_ptr<ui::FileListPresenter> AppFactory::createFileListPresenter(
    std::weak_ptr<ui::GroupListDisplayItemCellViewActionProvider> actionProvider)
{
    return std::make_shared<ui::FileListPresenterImpl>(
        std::make_shared<ui::FileListTableViewConfig>(false, std::move(actionProvider)), m_environment.mainQueue);
}

std::shared_ptr<ui::GroupListDisplayItemCellViewActionProvider> AppFactory::
    createGroupListDisplayItemCellViewActionProvider(std::shared_ptr<ui::PageModelGateway> model)
{
    return std::make_shared<ui::GroupListDisplayItemCellViewActionProviderImpl>(std::move(model));
}

std::shared_ptr<ui::SearchBarWithSelectionActionsPresenter> AppFactory::createSearchBarWithSelectionActionsPresenter()
{
    return std::make_shared<ui::StandInSearchBarPresenter>();
}

std::shared_ptr<ui::SelectionStatePresenter> AppFactory::createSelectionStatePresenter()
{
    return std::make_shared<ui::StandInSelectionStatePresenter>();
}

std::shared_ptr<ui::SortOptionPresenter> AppFactory::createSortOptionPresenter()
{
    return std::make_shared<ui::StandInSortOptionPresenter>();
}

std::shared_ptr<ui::EmptyContentPresenter> AppFactory::createEmptyContentPresenter(const QString&)
{
    return std::make_shared<ui::StandInEmptyContentPresenter>();
}

std::shared_ptr<ui::QuickLookPresenter> AppFactory::createQuickLookPresenter()
{
    return std::make_shared<ui::StandInQuickLookPresenter>();
}

std::shared_ptr<ui::FileInfoPresenter> AppFactory::createFileInfoPresenter()
{
    return std::make_shared<ui::StandInFileInfoPresenter>();
}

void AppFactory::selectAll(const std::shared_ptr<ui::PageModelGateway>& model,
                           std::optional<model::DisplayElement> element, QWidget* window)
{
    if (model && element && window)
        model->selectAll(*element);
}

}  // namespace tdl::app
