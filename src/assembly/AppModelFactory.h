#pragma once

// The one construction point of the model side: the folder-access controller,
// the application model with its parts and seven categories, and, for every
// scan driver, a new file scanner and duplicate searcher.
//
//     auto& factory = AppModelFactory::shared();
//     factory.configure({mainQueue, folderPicker, alertPresenter});   // once, at start
//     auto access = factory.makeAccessController();
//     auto model = factory.makeAppModel(access);
//
// It lives with the categories because it is the lowest layer that knows
// every class it builds. Categories whose search is not built yet get a
// PendingCategoryModel.

#include "filetree/access/FileSystemAccessController.h"
#include "foundation/Executor.h"
#include "model/app/AppModelImpl.h"
#include "model/scan/ScanDriverServicesFactory.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/FolderPicker.h"

#include <memory>
#include <mutex>

namespace tdl::assembly {

struct AppModelFactoryEnvironment {
    // The main thread's queue: finished scan roots and change deliveries go there.
    std::shared_ptr<foundation::SerialExecutor> mainQueue;
    // The open panel and the alert sheets of the grant flow.
    std::shared_ptr<platform::FolderPicker> folderPicker;
    std::shared_ptr<platform::AlertPresenter> alertPresenter;
};

class AppModelFactory final : public model::ScanDriverServicesFactory {
public:
    explicit AppModelFactory(AppModelFactoryEnvironment environment = {});

    // The process-wide factory.
    static AppModelFactory& shared();
    void configure(AppModelFactoryEnvironment environment);

    std::shared_ptr<model::AppModelImpl> makeAppModel(
        std::shared_ptr<filetree::FileSystemAccessController> accessController);
    std::shared_ptr<model::DuplicatesSearcher> makeDuplicatesSearcher(std::int64_t minLogicalFileSize) override;
    std::shared_ptr<filetree::FileScanner> makeFileScanner() override;
    std::shared_ptr<filetree::FileSystemAccessController> makeAccessController();

private:
    AppModelFactoryEnvironment environment() const;

    mutable std::mutex m_mutex;
    AppModelFactoryEnvironment m_environment;
};

}  // namespace tdl::assembly
