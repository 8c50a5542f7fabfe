#include "assembly/AppModelFactory.h"

#include "categories/common/CategoriesContentObjectsConstructor.h"
#include "categories/common/PendingCategoryModel.h"
#include "categories/duplicates/DuplicatesSearcherImpl.h"
#include "categories/kinds/FileTypeFromUTI.h"
#include "filetree/access/DiskAccessRestoreManager.h"
#include "filetree/access/FileSystemAccessControllerImp.h"
#include "filetree/scan/FileScannerImpl.h"
#include "foundation/SerialQueue.h"
#include "platform/api/PathsGenerator.h"
#include "platform/linux/LinuxMountTable.h"
#include "platform/linux/QtMimeTypeService.h"
#include "platform/linux/QtTextService.h"

namespace tdl::assembly {

AppModelFactory::AppModelFactory(AppModelFactoryEnvironment environment) : m_environment(std::move(environment))
{}

AppModelFactory& AppModelFactory::shared()
{
    static AppModelFactory factory;
    return factory;
}

void AppModelFactory::configure(AppModelFactoryEnvironment environment)
{
    std::lock_guard lock(m_mutex);
    m_environment = std::move(environment);
}

AppModelFactoryEnvironment AppModelFactory::environment() const
{
    std::lock_guard lock(m_mutex);
    return m_environment;
}

std::shared_ptr<filetree::FileSystemAccessController> AppModelFactory::makeAccessController()
{
    const auto env = environment();
    return filetree::FileSystemAccessControllerImp::create(filetree::DiskAccessRestoreManager::shared(),
                                                           std::make_shared<platform::LinuxMountTable>(),
                                                           env.folderPicker, env.alertPresenter);
}

std::shared_ptr<model::DuplicatesSearcher> AppModelFactory::makeDuplicatesSearcher(std::int64_t minLogicalFileSize)
{
    return categories::DuplicatesSearcherImpl::create(minLogicalFileSize);
}

std::shared_ptr<filetree::FileScanner> AppModelFactory::makeFileScanner()
{
    filetree::FolderScannerEnvironment scannerEnvironment;
    scannerEnvironment.mainQueue = environment().mainQueue;
    return filetree::FileScannerImpl::create(std::move(scannerEnvironment));
}

std::shared_ptr<model::AppModelImpl> AppModelFactory::makeAppModel(
    std::shared_ptr<filetree::FileSystemAccessController> accessController)
{
    const auto env = environment();
    model::AppModelImpl::Parts parts;
    parts.accessController = accessController;
    parts.queue = std::make_shared<foundation::SerialQueue>(model::AppModelImpl::kQueueLabel);
    parts.settings = model::SettingsModelImpl::create(
        accessController, env.mainQueue, platform::PathsGenerator::GetInstance(),
        [](const std::string& path) { filetree::DiskAccessRestoreManager::shared()->saveAccessToPath(path); });
    parts.scanProgress = model::ScanProgressModel::create(
        {std::make_shared<foundation::SerialQueue>("ScanProgressModel.updateProgress"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.listener"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.CalculationItem.updateProgress"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.CalculationItem.listener")},
        std::make_shared<foundation::SystemClock>());
    parts.changeCenter = std::make_shared<model::AppContentModelChangeCenter>(env.mainQueue);
    // ---- file kinds and groups. The list proxies, model info and remove lists
    // come with the display lists and the removal (null until they are built).
    auto fileTypes = std::make_shared<categories::FileTypeFromUTI>(
        std::make_shared<platform::QtMimeTypeService>(),
        std::shared_ptr<const platform::FileAttributeReader>(std::shared_ptr<void>(),
                                                             &platform::FileAttributeReader::system()));
    auto contentObjects = std::make_shared<categories::CategoriesContentObjectsConstructor>(
        nullptr, std::make_shared<platform::QtTextService>());
    parts.factory = std::make_shared<model::AppContentModelItemsFactory>(parts.changeCenter, parts.queue,
                                                                         contentObjects, fileTypes);
    // ---- end of file kinds and groups
    parts.submodelsOperations = std::make_shared<foundation::OperationQueue>("AppModelImpl.submodelsOperations", 1);

    for (model::DisplayElement element : model::allDisplayElements) {
        auto category = std::make_shared<categories::PendingCategoryModel>(element, parts.factory);
        parts.categories.models[model::declarationIndex(element)] = category;
        if (element == model::DisplayElement::duplicateFiles)
            parts.categories.duplicates = category;
        if (element == model::DisplayElement::sameNameFiles)
            parts.categories.sameNames = category;
    }
    parts.makeScanDriver = [this, accessController](std::int64_t minDuplicateFilesSize) {
        return model::FullScanLogicModel::create(
            accessController, minDuplicateFilesSize, *this,
            std::make_shared<foundation::SerialQueue>(model::FullScanLogicModel::kQueueLabel),
            std::make_shared<foundation::SystemClock>());
    };
    return model::AppModelImpl::create(std::move(parts));
}

}  // namespace tdl::assembly
