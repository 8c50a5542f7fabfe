#pragma once

// The one construction point of the model side: from the platform services
// made at start-up it builds the folder-access controller, the application
// model with its parts and seven categories, and, for every scan driver, a new
// file scanner and duplicate searcher. The application makes one factory and
// keeps it as long as the model lives (the scan drivers call back into it).
//
//     AppModelFactory factory({services, mainQueue, folderPicker, alertPresenter});
//     auto access = factory.makeAccessController();
//     auto model = factory.makeAppModel(access);
//
// Categories whose search is not built yet get a PendingCategoryModel, and
// so do the duplicates and same names while no display objects are given.

#include "categories/common/GroupsAutoselector.h"
#include "filetree/access/DiskAccessRestoreManager.h"
#include "filetree/access/FileSystemAccessController.h"
#include "foundation/Executor.h"
#include "model/app/AppModelImpl.h"
#include "model/scan/ScanDriverServicesFactory.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/FolderPicker.h"
#include "platform/api/PlatformServices.h"
#include "removal/list/StandardRemoveList.h"

#include <memory>

namespace tdl::assembly {

struct AppModelFactoryEnvironment {
    // Every member set (see PlatformServices).
    platform::PlatformServices services;
    // The main thread's queue: finished scan roots and change deliveries go there.
    std::shared_ptr<foundation::SerialExecutor> mainQueue;
    // The open panel and the alert sheets of the grant flow; null in headless use.
    std::shared_ptr<platform::FolderPicker> folderPicker;
    std::shared_ptr<platform::AlertPresenter> alertPresenter;
    // The builder of the list proxies and model info; null: the display
    // lists' own (tests hand in fakes here).
    std::shared_ptr<model::ContentObjectsConstructor> displayObjects = nullptr;
    // Where the stored scan folders are resolved, off the main thread; the
    // resolved lists come back on the main queue and the first scan waits for
    // them. Null: resolved while the model is made (headless tools).
    std::shared_ptr<foundation::Executor> scanFoldersQueue = nullptr;
};

// Immutable after construction: its makers may be called from any thread.
class AppModelFactory final : public model::ScanDriverServicesFactory {
public:
    explicit AppModelFactory(AppModelFactoryEnvironment environment);

    std::shared_ptr<filetree::FileSystemAccessController> makeAccessController();
    std::shared_ptr<model::AppModelImpl> makeAppModel(
        std::shared_ptr<filetree::FileSystemAccessController> accessController);
    std::shared_ptr<model::DuplicatesSearcher> makeDuplicatesSearcher(std::int64_t minLogicalFileSize) override;
    std::shared_ptr<filetree::FileScanner> makeFileScanner() override;

    // The folder grants, made once from the services (the settings model and
    // the access controller share them).
    const std::shared_ptr<filetree::DiskAccessRestoreManager>& accessGrants() const { return m_accessGrants; }

private:
    // The builder of the groups, list proxies, model info and remove lists
    // (classes above the model); `displayObjects` makes the display lists' part.
    std::shared_ptr<model::ContentObjectsConstructor> makeContentObjectsConstructor(
        std::shared_ptr<model::ContentObjectsConstructor> displayObjects) const;
    // What the remove lists and their runs use: the services' removal file
    // system, one removal queue of width 4, the display lists' hold and the
    // groups' batch removal.
    removal::StandardRemoveListEnvironment makeRemoveListEnvironment() const;
    // The forced auto-selection handed to the grouped models.
    std::shared_ptr<categories::GroupsAutoselector> makeGroupsAutoselector() const;
    // The seven category models, in declaration order, with the duplicates
    // and same-names models picked out. The grouped models share one queue
    // for their progress reports; the screenshots and photo-sessions models
    // report their progress to `scanProgress`.
    model::AppModelImpl::CategoryModels makeCategoryModels(
        const std::shared_ptr<model::AppContentModelItemsFactory>& itemsFactory,
        const std::shared_ptr<model::SettingsModel>& settings,
        const std::shared_ptr<model::ScanProgressModel>& scanProgress) const;

    const AppModelFactoryEnvironment m_environment;
    const std::shared_ptr<filetree::DiskAccessRestoreManager> m_accessGrants;
};

}  // namespace tdl::assembly
