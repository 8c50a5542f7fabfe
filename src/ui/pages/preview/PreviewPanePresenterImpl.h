#pragma once

#include "ui/pages/preview/PreviewPanePresenter.h"

#include <QPointer>

#include <memory>

namespace tdl::platform {
class MimeTypeService;
}

namespace tdl::ui {

class FilePreviewReader;
class PreviewPaneView;

// The preview pane's presenter: owns its view and passes each item on.
// Main thread.
class PreviewPanePresenterImpl final : public PreviewPanePresenter {
public:
    // `reader` is the one shared with the preview window; `mimeTypes` names
    // the file's type from its name.
    PreviewPanePresenterImpl(std::shared_ptr<FilePreviewReader> reader,
                             std::shared_ptr<const platform::MimeTypeService> mimeTypes);
    ~PreviewPanePresenterImpl() override;

    QWidget* view() override;
    void showPreviewItem(std::shared_ptr<PreviewItem> item) override;

    PreviewPaneView& viewController() const;

private:
    // Owned; a slot reparents it, and a parent that deletes it first leaves this null.
    QPointer<PreviewPaneView> m_vc;
};

}  // namespace tdl::ui
