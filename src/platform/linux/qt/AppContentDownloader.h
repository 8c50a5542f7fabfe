#pragma once

#include "foundation/Executor.h"
#include "foundation/SettingsStore.h"
#include "platform/linux/downloader/HTMLDownloader.h"

#include <memory>

namespace tdl::platform {

// The application's own content downloader: its pages are unpacked under
// $XDG_CACHE_HOME/tandrel/pages, its state lives under keys starting with
// kAppContentKeyPrefix ("...folder_path" names the current bundle's folder).
inline constexpr const char* kAppContentKeyPrefix = "webContent:";

// Starts it when the build names a descriptor address
// (TANDREL_CONTENT_DESCRIPTOR_URL); otherwise nothing is started or contacted
// and the answer is null. Call on the main queue, with a QCoreApplication;
// keep the answer for as long as the pages should stay up to date.
std::shared_ptr<HTMLDownloader> startAppContentDownloader(std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                                          std::shared_ptr<foundation::SettingsStore> store);

}  // namespace tdl::platform
