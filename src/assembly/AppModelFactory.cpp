/*
 * Builds the model side of the application from the platform services and hands it over as one
 * AppModelImpl. makeAppModel is the centre: it makes the shared parts in the order in which they
 * need each other, and calls the other methods for the remove lists, the content objects and the
 * category models. The access controller is made first, by makeAccessController, and passed in.
 * Scans come later: the model gets a function that makes a scan driver, and each driver is given
 * this factory. The access grants are the state shared between the access controller and the
 * settings.
 */
#include "assembly/AppModelFactory.h"

#include "assembly/DisplayListsRefreshesHold.h"
#include "assembly/GroupsBatchRemoval.h"
#include "autoselection/engine/GroupsAutoselectorImpl.h"
#include "categories/common/CategoriesContentObjectsConstructor.h"
#include "categories/common/PendingCategoryModel.h"
#include "categories/duplicates/DuplicatesModel.h"
#include "categories/duplicates/DuplicatesSearcherImpl.h"
#include "categories/flat/BiggestModel.h"
#include "categories/flat/DownloadsModel.h"
#include "categories/flat/InstallerPackagesModel.h"
#include "categories/flat/RemoveScreenshotsModel.h"
#include "categories/kinds/FileTypeFromMime.h"
#include "categories/photos/PhotoSessionsModel.h"
#include "categories/samenames/SameNamesModel.h"
#include "displaylists/DisplayListsContentObjectsConstructor.h"
#include "filetree/access/DiskAccessRestoreManager.h"
#include "filetree/access/FileSystemAccessControllerImpl.h"
#include "filetree/exclusion/ExcludeChecker.h"
#include "filetree/scan/FileScannerImpl.h"
#include "foundation/SerialQueue.h"
#include "removal/list/RemovalContentObjectsConstructor.h"

namespace tdl::assembly {

// The grants are built from m_environment because the parameter has already been moved from.
// Members are initialised in the order of their declaration, so m_environment has to be declared
// before m_accessGrants.
AppModelFactory::AppModelFactory(AppModelFactoryEnvironment environment)
    : m_environment(std::move(environment)),
      m_accessGrants(std::make_shared<filetree::DiskAccessRestoreManager>(
          m_environment.services.settingsStore, m_environment.services.paths->getHomeDirectory(),
          m_environment.services.folderAccessProbe, m_environment.mainQueue))
{}

// The controller works on the same grants object that makeAppModel's settings callbacks save to
// and forget from, so both see one set of grants.
std::shared_ptr<filetree::FileSystemAccessController> AppModelFactory::makeAccessController()
{
    return filetree::FileSystemAccessControllerImpl::create(m_accessGrants, m_environment.services.mountTable,
                                                            m_environment.folderPicker, m_environment.alertPresenter);
}

std::shared_ptr<model::DuplicatesSearcher> AppModelFactory::makeDuplicatesSearcher(std::int64_t minLogicalFileSize)
{
    const auto& services = m_environment.services;
    categories::DuplicatesSearcherEnvironment environment;
    // The separator gets the content reader and the MD5 service, which lets it tell files apart by
    // what they contain.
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
    // The scanner gets a function instead of a finished checker, so the exclusions are worked out
    // from the user's paths when the scanner asks for them. The function holds the paths and text
    // services itself and does not refer to the factory.
    return filetree::FileScannerImpl::create(
        std::move(scannerEnvironment), [paths = services.paths, text = services.text] {
            return filetree::ExcludeChecker::create(true, filetree::ExcludeCheckerEnvironment::forUser(*paths, text));
        });
}

std::shared_ptr<categories::GroupsAutoselector> AppModelFactory::makeGroupsAutoselector() const
{
    return std::make_shared<autoselection::GroupsAutoselectorImpl>(m_environment.services.paths,
                                                                   m_environment.services.text);
}

std::shared_ptr<model::ContentObjectsConstructor> AppModelFactory::makeContentObjectsConstructor(
    std::shared_ptr<model::ContentObjectsConstructor> displayObjects) const
{
    // Groups and same-name items come from the categories; list proxies and
    // model info from the display lists. Remove lists come with the removal.
    return std::make_shared<categories::CategoriesContentObjectsConstructor>(std::move(displayObjects),
                                                                             m_environment.services.text);
}

// makeAppModel calls this once and gives the result to the removal constructor, which is how the
// limit of four covers the remove lists of one model together. Calling it again for the same model
// would make a second queue and allow eight operations at a time.
removal::StandardRemoveListEnvironment AppModelFactory::makeRemoveListEnvironment() const
{
    const auto& services = m_environment.services;
    removal::StandardRemoveListEnvironment environment;
    environment.run.fileSystem = services.removalFileSystem;
    environment.run.mountTable = services.mountTable;
    // One queue for every run of the model: four removals at a time.
    environment.run.operationQueue = std::make_shared<foundation::OperationQueue>("RemoveListModelImpl.operations", 4);
    environment.run.clock = std::make_shared<foundation::SystemClock>();
    environment.run.refreshesHold = std::make_shared<DisplayListsRefreshesHold>();
    environment.run.batchRemoval = std::make_shared<GroupsBatchRemoval>();
    environment.run.homeFolder = services.paths->getHomeDirectory();
    environment.defaults = services.settingsStore;
    return environment;
}

// Works in two passes. The loop first gives each display element a model, with a pending one for
// duplicates, same names and photo sessions; the code after the loop then puts the real models in
// their place. The entry in `models` and the named field `duplicates` or `sameNames` have to point
// to the same object, so both are set together in each pass.
model::AppModelImpl::CategoryModels AppModelFactory::makeCategoryModels(
    const std::shared_ptr<model::AppContentModelItemsFactory>& itemsFactory,
    const std::shared_ptr<model::SettingsModel>& settings,
    const std::shared_ptr<model::ScanProgressModel>& scanProgress) const
{
    using model::DisplayElement;
    const auto& services = m_environment.services;
    model::AppModelImpl::CategoryModels categories;
    for (DisplayElement element : model::allDisplayElements) {
        std::shared_ptr<model::AppCommonSubModel> category;
        // There is no default case: an element added to allDisplayElements without a case here
        // would get a null model.
        switch (element) {
        case DisplayElement::biggestFiles:
            category = std::make_shared<categories::BiggestModel>(itemsFactory, settings);
            break;
        case DisplayElement::downloads:
            category = std::make_shared<categories::DownloadsModel>(
                itemsFactory, settings,
                categories::DownloadsModelEnvironment{services.fileContentReader, services.folderAccessProbe,
                                                      services.paths});
            break;
        case DisplayElement::installerPackages:
            category = std::make_shared<categories::InstallerPackagesModel>(itemsFactory, settings);
            break;
        case DisplayElement::screenshots: {
            auto screenshots = std::make_shared<categories::RemoveScreenshotsModel>(itemsFactory, settings);
            // Screenshots and photo sessions are the two categories that get the scan progress as
            // their listener here.
            screenshots->setListener(scanProgress);
            category = std::move(screenshots);
            break;
        }
        case DisplayElement::duplicateFiles:
        case DisplayElement::sameNameFiles:
        case DisplayElement::photosessions: {
            auto pending = std::make_shared<categories::PendingCategoryModel>(element, itemsFactory);
            // The pointer is copied to the named field before `pending` is moved into `category`
            // below.
            if (element == DisplayElement::duplicateFiles)
                categories.duplicates = pending;
            if (element == DisplayElement::sameNameFiles)
                categories.sameNames = pending;
            category = std::move(pending);
            break;
        }
        }
        categories.models[model::declarationIndex(element)] = std::move(category);
    }
    auto progressQueue = std::make_shared<foundation::SerialQueue>("CategoryModels.buildProgress");
    // One autoselector and one progress queue serve both the duplicates and the same-name model;
    // the photo sessions use the same autoselector through their callback, which keeps it alive.
    std::shared_ptr<categories::GroupsAutoselector> autoselector = makeGroupsAutoselector();
    auto duplicates = categories::DuplicatesModel::create(itemsFactory, {autoselector, progressQueue});
    categories.models[model::declarationIndex(model::DisplayElement::duplicateFiles)] = duplicates;
    categories.duplicates = duplicates;
    auto sameNames = categories::SameNamesModel::create(itemsFactory, {autoselector, progressQueue, nullptr});
    categories.models[model::declarationIndex(model::DisplayElement::sameNameFiles)] = sameNames;
    categories.sameNames = sameNames;
    // When create answers null, the pending model from the loop stays in place for photo sessions,
    // so the entry is never empty.
    if (auto sessions = categories::PhotoSessionsModel::create(
            itemsFactory, [autoselector](const std::vector<std::shared_ptr<categories::GroupItem>>& groups) {
                autoselector->performForceSelectForGroups(groups);
            })) {
        sessions->setListener(scanProgress);
        categories.models[model::declarationIndex(model::DisplayElement::photosessions)] = sessions;
    }
    return categories;
}

// The access controller goes to the model, the settings and each scan driver, so they must all be
// given this one object. The order of the steps matters: the content objects constructor is needed
// to make the items factory, and the items factory is needed to make the categories.
std::shared_ptr<model::AppModelImpl> AppModelFactory::makeAppModel(
    std::shared_ptr<filetree::FileSystemAccessController> accessController)
{
    const auto& services = m_environment.services;
    model::AppModelImpl::Parts parts;
    parts.accessController = accessController;
    parts.queue = std::make_shared<foundation::SerialQueue>(model::AppModelImpl::kQueueLabel);
    // The callbacks hold the grants by shared pointer, so they stay valid without the factory.
    // Adding a folder's access and forgetting it go to the same grants object the access
    // controller uses.
    parts.settings = model::SettingsModelImpl::create(
        accessController, m_environment.mainQueue, services.paths,
        [grants = m_accessGrants](const std::string& path) { grants->saveAccessToPath(path); },
        [grants = m_accessGrants](const std::string& path) { grants->forgetAccessToPath(path); },
        m_environment.scanFoldersQueue);
    parts.scanProgress = model::ScanProgressModel::create(
        {std::make_shared<foundation::SerialQueue>("ScanProgressModel.updateProgress"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.listener"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.CalculationItem.updateProgress"),
         std::make_shared<foundation::SerialQueue>("ScanProgressModel.CalculationItem.listener")},
        std::make_shared<foundation::SystemClock>());
    parts.changeCenter = std::make_shared<model::AppContentModelChangeCenter>(m_environment.mainQueue);
    auto fileTypes = std::make_shared<categories::FileTypeFromMime>(services.mimeTypes, services.fileAttributes);
    std::shared_ptr<displaylists::DisplayListsContentObjectsConstructor> displayLists;
    // An environment may bring its own display objects. `displayLists` then stays null, which is
    // how the later step knows that there is no standard constructor to finish.
    std::shared_ptr<model::ContentObjectsConstructor> displayObjects = m_environment.displayObjects;
    if (!displayObjects) {
        displayLists = std::make_shared<displaylists::DisplayListsContentObjectsConstructor>(
            displaylists::DisplayListsEnvironment::standard(m_environment.mainQueue));
        displayObjects = displayLists;
    }
    // The categories' remove lists; the rest goes on to the display lists.
    auto removal = std::make_shared<removal::RemovalContentObjectsConstructor>(std::move(displayObjects),
                                                                               makeRemoveListEnvironment());
    parts.factory = std::make_shared<model::AppContentModelItemsFactory>(
        parts.changeCenter, parts.queue, makeContentObjectsConstructor(removal), std::move(fileTypes), services.text);
    // The removal and the display lists need objects that exist only once the items factory is
    // made, while the factory takes them in its constructor. They are therefore completed here,
    // before the categories are built on the factory.
    removal->setTreeChangeCenter(parts.factory->treeChangeCenter());
    if (displayLists)
        displayLists->setGeneralInfoCalculator(displaylists::makeGeneralInfoCalculator(*parts.factory));
    // A limit of one makes the submodels' operations run one after another.
    parts.submodelsOperations = std::make_shared<foundation::OperationQueue>("AppModelImpl.submodelsOperations", 1);
    parts.categories = makeCategoryModels(parts.factory, parts.settings, parts.scanProgress);
    // Each call makes a new driver with a serial queue of its own. The function keeps a plain
    // pointer to this factory and passes the factory on by reference, so the factory has to
    // outlive the model's use of it; runTandrel declares it before the model and so destroys it
    // later.
    parts.makeScanDriver = [this, accessController](std::int64_t minDuplicateFilesSize) {
        return model::FullScanLogicModel::create(
            accessController, minDuplicateFilesSize, *this,
            std::make_shared<foundation::SerialQueue>(model::FullScanLogicModel::kQueueLabel),
            std::make_shared<foundation::SystemClock>());
    };
    return model::AppModelImpl::create(std::move(parts));
}

}  // namespace tdl::assembly
