#include "ui/pages/preview/FileInfoPresenterImpl.h"

#include "ui/pages/preview/FileInfoAsyncFetcher.h"
#include "ui/pages/preview/FileInfoViewController.h"

namespace tdl::ui {

FileInfoPresenterImpl::FileInfoPresenterImpl(std::shared_ptr<FileInfoAsyncFetcher> fetcher,
                                             std::shared_ptr<foundation::SerialExecutor> mainQueue)
    : m_vc(new FileInfoViewController()), m_fileInfoSpotlightAsyncFetcher(std::move(fetcher)),
      m_mainQueue(std::move(mainQueue))
{}

FileInfoPresenterImpl::~FileInfoPresenterImpl()
{
    delete m_vc.data();
}

FileInfoViewController& FileInfoPresenterImpl::viewController() const
{
    return *m_vc;
}

QWidget* FileInfoPresenterImpl::view()
{
    return m_vc;
}

void FileInfoPresenterImpl::showInfo(std::shared_ptr<PreviewInfoItem> item)
{
    if (!item || !m_vc)
        return;
    m_vc->setItem(item);
    m_currentURL = item->url();
    // The answer comes on the fetcher's queue and only moves to the main
    // queue there; whether it is still the current file's is asked on the
    // main thread, the only one that writes m_currentURL.
    m_fileInfoSpotlightAsyncFetcher->fetch(item->url(),
                                           [alive = std::weak_ptr<bool>(m_alive), mainQueue = m_mainQueue,
                                            this](const std::string& url, AsyncFetchedFileInfo info) {
                                               mainQueue->async([alive, this, url, info] {
                                                   if (alive.expired() || !m_vc || m_currentURL != url)
                                                       return;
                                                   m_vc->setFetchedDates(info.lastOpened, info.contentCreated);
                                               });
                                           });
}

}  // namespace tdl::ui
