#pragma once

#include "filetree/access/FileSystemAccessController.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/FolderPicker.h"
#include "platform/api/MountTable.h"

#include <functional>
#include <memory>
#include <optional>

namespace tdl::filetree {

class AccessGrantStore;

// The application's one access controller, on top of the folder grants (the grant manager as an AccessGrantStore).
// Created once at start-up on the main thread; creation restores every stored
// grant and blocks until that is done. The queries may be asked from any
// thread; the grant flow and m_openPanel belong to the main thread.
class FileSystemAccessControllerImpl final : public FileSystemAccessController,
                                             public std::enable_shared_from_this<FileSystemAccessControllerImpl> {
public:
    // Opens the folder at `path` and reads its entries: 0 when that works,
    // else the errno of the failure. Replaceable so tests can refuse a
    // listing even to a process that may read anything.
    using ListingCheck = std::function<int(const std::string& path)>;
    static int listFolder(const std::string& path);

    static std::shared_ptr<FileSystemAccessControllerImpl> create(
        std::shared_ptr<AccessGrantStore> accessManager, std::shared_ptr<const platform::MountTable> mountTable,
        std::shared_ptr<platform::FolderPicker> folderPicker, std::shared_ptr<platform::AlertPresenter> alertPresenter,
        ListingCheck listingCheck = &listFolder);

    bool isHomeFolderAccessible() const override;
    bool isDirectoryAccessibleWithPath(const std::string& path) const override;
    void grantAccessToHomeFolderWithWindow(platform::WindowRef window, std::function<void(bool)> completion) override;
    bool isContentAccessibleOf(const std::string& path) const override;
    bool isFromRemoteVolume(const std::string& path) const override;
    bool fileExistsAt(const std::string& path) const override;

    // Whether a grant panel of this controller is on screen (main thread).
    bool isOpenPanelShown() const { return m_openPanel.has_value(); }

private:
    struct Token {};

public:
    FileSystemAccessControllerImpl(Token, std::shared_ptr<AccessGrantStore> accessManager,
                                   std::shared_ptr<const platform::MountTable> mountTable,
                                   std::shared_ptr<platform::FolderPicker> folderPicker,
                                   std::shared_ptr<platform::AlertPresenter> alertPresenter, ListingCheck listingCheck);

private:
    void showWrongFolderAlert(platform::WindowRef window, std::function<void(bool)> completion);

    const std::shared_ptr<AccessGrantStore> m_accessManager;
    const std::shared_ptr<const platform::MountTable> m_mountTable;
    const std::shared_ptr<platform::FolderPicker> m_folderPicker;
    const std::shared_ptr<platform::AlertPresenter> m_alertPresenter;
    const ListingCheck m_listingCheck;
    // Present exactly while a grant panel of this object is on screen.
    std::optional<platform::FolderPickerRequest> m_openPanel;
};

}  // namespace tdl::filetree
