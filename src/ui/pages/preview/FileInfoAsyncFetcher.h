#pragma once

#include "foundation/Executor.h"
#include "platform/api/FileAttributeReader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tdl::ui {

// The two dates of a file that the scan does not carry.
struct AsyncFetchedFileInfo {
    std::optional<platform::FileStatus::Date> lastOpened;
    std::optional<platform::FileStatus::Date> contentCreated;
};

// Reads a file's last-opened and content-created dates on its queue (a
// symbolic link answers for itself). Any thread.
class FileInfoAsyncFetcher final {
public:
    FileInfoAsyncFetcher(std::shared_ptr<foundation::Executor> queue,
                         std::shared_ptr<const platform::FileAttributeReader> attributes);

    // `completion` runs on the queue, with the url it was asked for.
    void fetch(std::string url, std::function<void(const std::string&, AsyncFetchedFileInfo)> completion) const;

private:
    std::shared_ptr<foundation::Executor> m_queue;
    std::shared_ptr<const platform::FileAttributeReader> m_attributes;
};

}  // namespace tdl::ui
