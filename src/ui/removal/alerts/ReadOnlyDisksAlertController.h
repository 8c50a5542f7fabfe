#pragma once

#include "platform/api/AlertPresenter.h"
#include "platform/api/WindowRef.h"
#include "removal/errors/RemoveErrorInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tdl::ui {

// The warning shown when folders added to the scan lie on read-only volumes:
// their files can be found but not removed. Each folder is looked at through
// the failure analysis (no Trash lookup); NTFS wording is used when every
// read-only folder is on an NTFS volume. Nothing is remembered between calls.
// Main thread (reads the folders' facts synchronously).
class ReadOnlyDisksAlertController {
public:
    ReadOnlyDisksAlertController() = delete;

    static constexpr const char* kAddButtonTitle = "Add Folder to Scan";
    static constexpr const char* kCancelButtonTitle = "Cancel";

    // The alert for `folderPaths`, none when no folder is read-only. The
    // folder's path in the text is shown as plain text by the presenter.
    static std::optional<platform::AlertContent> alertContent(const std::vector<std::string>& folderPaths,
                                                              const removal::RemoveErrorInfoServices& services);

    // `completion` gets true when the caller should go on (nothing to warn
    // about, or "Add Folder to Scan" chosen) and false otherwise. Without a
    // read-only folder it runs at once, before this returns; else when the
    // alert on `window` ends.
    static void showAlertIfNeeded(const std::vector<std::string>& folderPaths, platform::WindowRef window,
                                  const removal::RemoveErrorInfoServices& services, platform::AlertPresenter& alerts,
                                  std::function<void(bool)> completion);
};

}  // namespace tdl::ui
