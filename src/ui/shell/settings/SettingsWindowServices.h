#pragma once

#include "foundation/Executor.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/FolderAccessProbe.h"
#include "platform/api/FolderPicker.h"
#include "platform/api/MountTable.h"
#include "platform/api/RemovalFileSystem.h"

#include <memory>
#include <string>

namespace tdl::ui {

// What the settings window's folder tabs ask of the desktop: the folder
// panel, the warnings, and the facts of a chosen folder (readable, on a
// read-only or remote volume). Shared; main thread.
struct SettingsWindowServices {
    std::shared_ptr<platform::FolderPicker> folderPicker;
    std::shared_ptr<platform::AlertPresenter> alerts;
    std::shared_ptr<const platform::FolderAccessProbe> folderAccess;
    std::shared_ptr<const platform::MountTable> mountTable;
    std::shared_ptr<const platform::RemovalFileSystem> removalFileSystem;
    // Where the folder panel opens.
    std::string homeFolder;

    // The panel's request for several folders.
    platform::FolderPickerRequest foldersRequest() const
    {
        platform::FolderPickerRequest request;
        request.message = "Choose folders you would like to scan";
        request.prompt = "Choose folder";
        request.startFolder = homeFolder;
        request.allowsMultipleSelection = true;
        return request;
    }
};

}  // namespace tdl::ui
