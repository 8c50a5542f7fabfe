/*
 * Reads two dates of a file in a task on the given queue and hands them to the caller's completion
 * in that same task.
 */
#include "ui/pages/preview/FileInfoAsyncFetcher.h"

#include "platform/api/LastAccessDate.h"

namespace tdl::ui {

FileInfoAsyncFetcher::FileInfoAsyncFetcher(std::shared_ptr<foundation::Executor> queue,
                                           std::shared_ptr<const platform::FileAttributeReader> attributes)
    : m_queue(std::move(queue)), m_attributes(std::move(attributes))
{}

void FileInfoAsyncFetcher::fetch(std::string url,
                                 std::function<void(const std::string&, AsyncFetchedFileInfo)> completion) const
{
    // The task owns copies of all it uses and does not capture this, so the fetcher may be
    // destroyed before it runs.
    m_queue->async([attributes = m_attributes, url = std::move(url), completion = std::move(completion)] {
        AsyncFetchedFileInfo info;
        info.lastOpened = platform::filesLastAccessDate(*attributes, url);
        info.contentCreated = platform::filesContentCreatedDate(*attributes, url);
        completion(url, info);
    });
}

}  // namespace tdl::ui
