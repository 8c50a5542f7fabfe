#pragma once

#include "ui/pages/preview/QuickLookPresenter.h"

#include <QPointer>

#include <memory>

namespace tdl::platform {
class MimeTypeService;
}

namespace tdl::ui {

class FilePreviewReader;
class QuickLookViewController;

// The preview pane's presenter: owns its view and passes each item on.
// Main thread.
class QuickLookPresenterImp final : public QuickLookPresenter {
public:
    // `reader` is the one shared with the preview window; `mimeTypes` names
    // the file's type from its name.
    QuickLookPresenterImp(std::shared_ptr<FilePreviewReader> reader,
                          std::shared_ptr<const platform::MimeTypeService> mimeTypes);
    ~QuickLookPresenterImp() override;

    QWidget* view() override;
    void showPreviewItem(std::shared_ptr<PreviewItem> item) override;

    QuickLookViewController& viewController() const;

private:
    // Owned; a slot reparents it, and a parent that deletes it first leaves this null.
    QPointer<QuickLookViewController> m_vc;
};

}  // namespace tdl::ui
