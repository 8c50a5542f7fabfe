#include "assembly/AppModelFactory.h"

#include "categories/common/CategoriesContentObjectsConstructor.h"
#include "categories/common/PendingCategoryModel.h"
#include "categories/duplicates/DuplicatesSearcherImpl.h"
#include "categories/kinds/FileTypeFromUTI.h"
#include "displaylists/DisplayListsContentObjectsConstructor.h"
#include "filetree/access/DiskAccessRestoreManager.h"
#include "filetree/access/FileSystemAccessControllerImp.h"
#include "filetree/exclusion/ExcludeChecker.h"
#include "filetree/scan/FileScannerImpl.h"
#include "foundation/SerialQueue.h"

namespace tdl::assembly {

AppModelFactory::AppModelFactory(AppModelFactoryEnvironment environment)
    : m_environment(std::move(environment)),
      m_accessGrants(std::make_shared<filetree::DiskAccessRestoreManager>(
          m_environment.services.userDefaults, m_environment.services.paths->getHomeDirectory(),
          m_environment.services.folderAccessProbe, m_environment.mainQueue))
{}

std::shared_ptr<filetree::FileSystemAccessController> AppModelFactory::makeAccessController()
{
    return filetree::FileSystemAccessControllerImp::create(m_accessGrants, m_environment.services.mountTable,
                                                           m_environment.folderPicker, m_environment.alertPresenter);
}

std::shared_ptr<model::DuplicatesSearcher> AppModelFactory::makeDuplicatesSearcher(std::int64_t minLogicalFileSize)
{
    const auto& services = m_environment.services;
    categories::DuplicatesSearcherEnvironment environment;
    environment.fileSeparator =
        std::make_shared<const categories::FileSeparator>(services.fileContentReader, services.md5);
    return categories::DuplicatesSearcherImpl::create(minLogicalFileSize, std::move(environment));
}

std::shared_ptr<filetree::FileScanner> AppModelFactory::makeFileScanner()
{
    const auto& services = m_environment.services;
    filetree::FolderScannerEnvironment scannerEnvironment;
    scannerEnvironment.mainQueue = m_environment.mainQueue;
    scannerEnvironment.openRoot = services.openScanRoot;
    return filetree::FileScannerImpl::create(
        std::move(scannerEnvironment), [paths = services.paths, text = services.text] {
            return filetree::ExcludeChecker::create(true, filetree::ExcludeCheckerEnvironment::forUser(*paths, text));
        });
}

std::shared_ptr<model::ContentObjectsConstructor> AppModelFactory::makeContentObjectsConstructor(
    std::shared_ptr<model::ContentObjectsConstructor> displayObjects) const
{
    // Groups and same-name items come from the categories; list proxies and
    // model info from the display lists. Remove lists come with the removal.
    return std::make_shared<categories::CategoriesContentObjectsConstructor>(std::move(displayObjects),
                                                                             m_environment.services.text);
}

model::AppModelImpl::CategoryModels AppModelFactory::makeCategoryModels(
    const std::shared_ptr<model::AppContentModelItemsFactory>& itemsFactory) const
{
    model::AppModelImpl::CategoryModels categories;
    for (model::DisplayElement element : model::allDisplayElements) {
        auto category = std::make_shared<categories::PendingCategoryModel>(element, itemsFactory);
        categories.models[model::declarationIndex(element)] = category;
        if (element == model::DisplayElement::duplicateFiles)
            categories.duplicates = category;
        if (element == model::DisplayElement::sameNameFiles)
            categories.sameNames = category;
    }
    return categories;
}

std::shared_ptr<model::AppModelImpl> AppModelFactory::makeAppModel(
    std::shared_ptr<filetree::FileSystemAccessController> accessController)
{
    const auto& services = m_environment.services;
    model::AppModelImpl::Parts parts;
    parts.accessController = accessController;
    parts.queue = std::make_shared<foundation::SerialQueue>(model::AppModelImpl::kQueueLabel);
    parts.settings = model::SettingsModelImpl::create(
        accessController, m_environment.mainQueue, services.paths,
        [grants = m_accessGrants](const std::string& path) { grants->saveAccessToPath(path); });
    parts.scanProgress = model::ScanProgressModel::create(
        {std::make_shared<foundation::SerialQueue>("ScanProgressModel.updateProgress"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.listener"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.CalculationItem.updateProgress"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.CalculationItem.listener")},
        std::make_shared<foundation::SystemClock>());
    parts.changeCenter = std::make_shared<model::AppContentModelChangeCenter>(m_environment.mainQueue);
    auto fileTypes = std::make_shared<categories::FileTypeFromUTI>(services.mimeTypes, services.fileAttributes);
    auto displayLists = std::make_shared<displaylists::DisplayListsContentObjectsConstructor>(
        displaylists::DisplayListsEnvironment::standard(m_environment.mainQueue));
    parts.factory = std::make_shared<model::AppContentModelItemsFactory>(
        parts.changeCenter, parts.queue, makeContentObjectsConstructor(displayLists), std::move(fileTypes),
        services.text);
    displayLists->setGeneralInfoCalculator(displaylists::makeGeneralInfoCalculator(*parts.factory));
    parts.submodelsOperations = std::make_shared<foundation::OperationQueue>("AppModelImpl.submodelsOperations", 1);
    parts.categories = makeCategoryModels(parts.factory);
    parts.makeScanDriver = [this, accessController](std::int64_t minDuplicateFilesSize) {
        return model::FullScanLogicModel::create(
            accessController, minDuplicateFilesSize, *this,
            std::make_shared<foundation::SerialQueue>(model::FullScanLogicModel::kQueueLabel),
            std::make_shared<foundation::SystemClock>());
    };
    return model::AppModelImpl::create(std::move(parts));
}

}  // namespace tdl::assembly
