/*
 * Builds the preview view with no parent widget and forwards each item to it for as long as that
 * view exists.
 */
#include "ui/pages/preview/PreviewPanePresenterImpl.h"

#include "ui/pages/preview/PreviewPaneView.h"

namespace tdl::ui {

PreviewPanePresenterImpl::PreviewPanePresenterImpl(std::shared_ptr<FilePreviewReader> reader,
                                                   std::shared_ptr<const platform::MimeTypeService> mimeTypes)
    : m_vc(new PreviewPaneView(std::move(reader), std::move(mimeTypes)))
{}

PreviewPanePresenterImpl::~PreviewPanePresenterImpl()
{
    // The pointer is null once a parent widget has deleted the view, and deleting null does
    // nothing, so the view is destroyed once.
    delete m_vc.data();
}

PreviewPaneView& PreviewPanePresenterImpl::viewController() const
{
    return *m_vc;
}

QWidget* PreviewPanePresenterImpl::view()
{
    return m_vc;
}

void PreviewPanePresenterImpl::showPreviewItem(std::shared_ptr<PreviewItem> item)
{
    if (m_vc)
        m_vc->setPreviewItem(std::move(item));
}

}  // namespace tdl::ui
