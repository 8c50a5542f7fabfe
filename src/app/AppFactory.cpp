#include "app/AppFactory.h"

#include "model/app/DisplayElementTexts.h"
#include "ui/shell/CategoryPlaceholderPage.h"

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

}  // namespace tdl::app
