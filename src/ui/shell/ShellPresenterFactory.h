#pragma once

#include "model/app/DisplayElement.h"
#include "model/progress/ScanProgressState.h"
#include "model/settings/SettingsModel.h"
#include "ui/frame/CategoryMainContentPresenter.h"
#include "ui/frame/CategoryPage.h"
#include "ui/frame/CategoryPageLayout.h"
#include "ui/shell/WindowContainerPresenterImpl.h"
#include "ui/shell/settings/SettingsPresenterImpl.h"
#include "ui/views/split/SplitViewConstraints.h"
#include "ui/views/split/SplitViewPreferences.h"

#include <functional>
#include <memory>

namespace tdl::ui {

class LayoutForGroupListPresenter;

// The pages the coordinator asks for as the sidebar and the scan state
// change; the application's presenter factory implements it.
class ShellPresenterFactory {
public:
    virtual ~ShellPresenterFactory() = default;
    // The page of a category and the shared frame it fills, as the page
    // table's row for the category says.
    virtual std::shared_ptr<CategoryPage> createCategoryPage(model::DisplayElement element) = 0;
    virtual CategoryPageLayout categoryPageLayout(model::DisplayElement element) const = 0;
    virtual std::shared_ptr<CategoryMainContentPresenter> createMoreAppsPresenter() = 0;
    virtual std::shared_ptr<CategoryMainContentPresenter> createExcludedCategoryEmptyContentPresenter(
        model::DisplayElement element, bool afterRemoval, bool isEnabled, std::function<void()> rescanAction) = 0;
    // A page for noDirectoriesForScan and noAccessibleFolders; null for the other reasons.
    virtual std::shared_ptr<CategoryMainContentPresenter> createNoFoldersEmptyContentPresenter(
        model::ScanCanceledReason reason) = 0;
    virtual std::shared_ptr<CategoryMainContentPresenter> createCheckingFoldersEmptyContentPresenter() = 0;
    // A category with nothing found after the user stopped the scan; null: the plain empty page.
    virtual std::shared_ptr<CategoryMainContentPresenter> createScanStoppedEmptyContentPresenter(model::DisplayElement,
                                                                                                 std::function<void()>)
    {
        return nullptr;
    }
    // A page frame the coordinator shares between the pages of one kind; null
    // where there are no such pages (the pages then keep their own frames).
    virtual std::shared_ptr<LayoutForGroupListPresenter> createLayoutForGroupListPresenter(SplitViewConstraints,
                                                                                           SplitViewPreferences)
    {
        return nullptr;
    }
    // The settings window's content over the model; null where the window
    // cannot be built (no model, no folder panel).
    virtual std::unique_ptr<SettingsPresenterImpl> createSettingsPresenter(std::shared_ptr<model::SettingsModel>)
    {
        return nullptr;
    }
    // A window of its own over `parent` for one presenter's view.
    virtual std::unique_ptr<WindowContainerPresenterImpl> createWindowContainerPresenter(const QString& title,
                                                                                         QWidget* parent)
    {
        return std::make_unique<WindowContainerPresenterImpl>(title, parent);
    }
};

}  // namespace tdl::ui
