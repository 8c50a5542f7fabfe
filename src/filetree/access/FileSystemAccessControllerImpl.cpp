/*
 * Answers questions about folder access and runs the dialog that asks the user for the home
 * folder. Queries go to the grant store, the mount table or the file system. The dialog is a loop:
 * the folder panel opens, a choice of the home folder is saved as a grant, and if the home folder
 * is still not accessible an alert leads back to the panel. The loop ends on success, on cancel or
 * when the controller is gone, and the caller's completion is handed from step to step until then.
 */
#include "filetree/access/FileSystemAccessControllerImpl.h"

#include "filetree/access/AccessGrantStore.h"
#include "filetree/access/AccessUserFolderLocalizable.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace tdl::filetree {

namespace {

// The path with links resolved, or nothing when it cannot be resolved.
std::optional<std::string> canonical(const std::string& path)
{
    // Given a null buffer, realpath allocates the result itself, so it must be released with
    // free().
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

}  // namespace

// Returns 0 when the folder can be opened and its first entry read, otherwise the errno of the
// step that failed.
int FileSystemAccessControllerImpl::listFolder(const std::string& path)
{
    DIR* folder = ::opendir(path.c_str());
    if (!folder)
        return errno;
    // readdir returns null both at the end of a folder and on an error, and leaves errno alone at
    // the end. Clearing errno first is what tells an empty folder from a failed read.
    errno = 0;
    ::readdir(folder);
    // Kept before closedir, which may overwrite errno.
    const int error = errno;
    ::closedir(folder);
    return error;
}

std::shared_ptr<FileSystemAccessControllerImpl> FileSystemAccessControllerImpl::create(
    std::shared_ptr<AccessGrantStore> accessManager, std::shared_ptr<const platform::MountTable> mountTable,
    std::shared_ptr<platform::FolderPicker> folderPicker, std::shared_ptr<platform::AlertPresenter> alertPresenter,
    ListingCheck listingCheck)
{
    // The panel and alert callbacks use weak_from_this(), which works only when a shared_ptr owns
    // the controller. The restore also belongs here, so that a caller receives the controller with
    // the home flag already computed.
    auto controller = std::make_shared<FileSystemAccessControllerImpl>(
        Token{}, std::move(accessManager), std::move(mountTable), std::move(folderPicker), std::move(alertPresenter),
        std::move(listingCheck));
    // Blocks until every stored grant has been reopened.
    controller->m_accessManager->restoreAccessToFolders();
    controller->m_accessManager->updateIsUserFolderAccessibleCachedValue();
    return controller;
}

FileSystemAccessControllerImpl::FileSystemAccessControllerImpl(Token, std::shared_ptr<AccessGrantStore> accessManager,
                                                               std::shared_ptr<const platform::MountTable> mountTable,
                                                               std::shared_ptr<platform::FolderPicker> folderPicker,
                                                               std::shared_ptr<platform::AlertPresenter> alertPresenter,
                                                               ListingCheck listingCheck)
    : m_accessManager(std::move(accessManager)), m_mountTable(std::move(mountTable)),
      m_folderPicker(std::move(folderPicker)), m_alertPresenter(std::move(alertPresenter)),
      m_listingCheck(std::move(listingCheck))
{}

bool FileSystemAccessControllerImpl::isHomeFolderAccessible() const
{
    return m_accessManager->isUserFolderAccessibleCachedValue();
}

bool FileSystemAccessControllerImpl::isDirectoryAccessibleWithPath(const std::string& path) const
{
    return m_accessManager->isPathAccessible(path);
}

bool FileSystemAccessControllerImpl::isContentAccessibleOf(const std::string& path) const
{
    // A result of ENOENT or ENOTDIR answers true, while EACCES leaves the decision to the grant
    // store.
    const int error = m_listingCheck(path);
    if (error == 0)
        return true;
    // Only a refusal of permission makes a folder unlistable; a missing path
    // or a plain file is someone else's concern.
    if (error == EACCES || error == EPERM)
        return isDirectoryAccessibleWithPath(path);
    return true;
}

bool FileSystemAccessControllerImpl::isFromRemoteVolume(const std::string& path) const
{
    return m_mountTable->isOnRemoteOrRemovableVolume(path);
}

bool FileSystemAccessControllerImpl::fileExistsAt(const std::string& path) const
{
    struct stat info {};
    // Any failure of stat answers false: a link whose target is missing, but also a path below a
    // folder that may not be searched.
    return ::stat(path.c_str(), &info) == 0;
}

void FileSystemAccessControllerImpl::grantAccessToHomeFolderWithWindow(platform::WindowRef window,
                                                                       std::function<void(bool)> completion)
{
    // The stored request doubles as the mark that a panel is open. A second call meanwhile gets
    // false at once and leaves the first panel and its completion alone.
    if (m_openPanel) {
        completion(false);
        return;
    }
    platform::FolderPickerRequest request;
    request.message = AccessUserFolderLocalizable::openPanelMessage();
    request.prompt = AccessUserFolderLocalizable::openPanelConfirmButton();
    request.startFolder = m_accessManager->getUserFolderPath();
    request.allowsMultipleSelection = false;
    request.canChooseDirectories = true;
    request.canChooseFiles = false;
    // Copied before the request is moved into the picker below.
    m_openPanel = request;

    // The panel may outlast the controller, so the callback holds it weakly; the completion still
    // gets its answer, false, when the controller is gone.
    std::weak_ptr<FileSystemAccessControllerImpl> weakSelf = weak_from_this();
    m_folderPicker->beginSheet(window, std::move(request),
                               [weakSelf, window, completion = std::move(completion)](
                                   platform::ModalResponse response, std::vector<std::string> chosenPaths) mutable {
                                   auto self = weakSelf.lock();
                                   // Any response but ok ends the flow without the alert, so the
                                   // user can leave the loop by cancelling.
                                   if (response != platform::ModalResponse::ok) {
                                       if (self)
                                           self->m_openPanel.reset();
                                       completion(false);
                                       return;
                                   }
                                   if (!self) {
                                       completion(false);
                                       return;
                                   }
                                   const std::string homePath = self->m_accessManager->getUserFolderPath();
                                   // The same folder only: links resolved, then compared byte for
                                   // byte (two names that differ in case are two folders here).
                                   const auto home = canonical(homePath);
                                   // The grant is saved under the home path as the store gives it,
                                   // not under the chosen spelling. If the home path is a link to
                                   // "/data/u" and the user picks "/data/u", both resolve alike
                                   // and the record goes under the home path's key, where later
                                   // lookups search. When either path cannot be resolved, nothing
                                   // is saved.
                                   for (const auto& chosen : chosenPaths) {
                                       const auto resolved = canonical(chosen);
                                       if (home && resolved && *resolved == *home)
                                           self->m_accessManager->saveAccessToPath(homePath);
                                   }
                                   // Refreshed even when no choice matched, since the folder's
                                   // permissions may have changed while the panel was open.
                                   self->m_accessManager->updateIsUserFolderAccessibleCachedValue();
                                   const bool accessible = self->m_accessManager->isUserFolderAccessibleCachedValue();
                                   // The mark must be cleared before the completion or the alert
                                   // runs: both can lead to a new call of this method, which would
                                   // otherwise be turned away with false.
                                   self->m_openPanel.reset();
                                   // The flag decides, not the choice: with a readable home folder
                                   // the flow succeeds even if another folder was picked, and a
                                   // correct choice still leads to the alert when the file system
                                   // refuses access.
                                   if (accessible)
                                       completion(true);
                                   else
                                       self->showWrongFolderAlert(window, std::move(completion));
                               });
}

void FileSystemAccessControllerImpl::showWrongFolderAlert(platform::WindowRef window,
                                                          std::function<void(bool)> completion)
{
    platform::AlertContent alert;
    alert.messageText = "Grant access to the Home folder";
    alert.informativeText = "Select the Home folder and press the Confirm button.";
    alert.buttons = {"OK"};
    std::weak_ptr<FileSystemAccessControllerImpl> weakSelf = weak_from_this();
    m_alertPresenter->beginSheet(window, std::move(alert),
                                 [weakSelf, window, completion = std::move(completion)](int) mutable {
                                     auto self = weakSelf.lock();
                                     if (!self) {
                                         completion(false);
                                         return;
                                     }
                                     // The same completion goes into the next round, so the caller
                                     // hears nothing of a failed attempt and gets one answer when
                                     // the loop ends.
                                     self->grantAccessToHomeFolderWithWindow(window, std::move(completion));
                                 });
}

}  // namespace tdl::filetree
