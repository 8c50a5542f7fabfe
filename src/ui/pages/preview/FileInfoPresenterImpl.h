#pragma once

#include "foundation/Executor.h"
#include "ui/pages/preview/FileInfoPresenter.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace tdl::ui {

class FileInfoAsyncFetcher;
class FileInfoViewController;

// The file information pane's presenter. The dates of the item appear at
// once; the two read from the file follow from the fetcher. Which answer is
// shown is decided on the main thread, against the url of the item shown
// last: choosing file A, then B, ends with B's dates whatever order the
// answers come in. Main thread.
class FileInfoPresenterImpl final : public FileInfoPresenter {
public:
    FileInfoPresenterImpl(std::shared_ptr<FileInfoAsyncFetcher> fetcher,
                          std::shared_ptr<foundation::SerialExecutor> mainQueue);
    ~FileInfoPresenterImpl() override;

    QWidget* view() override;
    void showInfo(std::shared_ptr<PreviewInfoItem> item) override;

    const std::optional<std::string>& currentURL() const { return m_currentURL; }
    FileInfoViewController& viewController() const;

private:
    // Owned; a slot reparents it, and a parent that deletes it first leaves this null.
    QPointer<FileInfoViewController> m_vc;
    std::shared_ptr<FileInfoAsyncFetcher> m_fileInfoSpotlightAsyncFetcher;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    std::optional<std::string> m_currentURL;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tdl::ui
