/*
 * Creates the pane's view controller with no parent widget and passes items to it until that
 * widget is gone.
 */
#include "ui/pages/preview/QuickLookPresenterImp.h"

#include "ui/pages/preview/QuickLookViewController.h"

namespace tdl::ui {

QuickLookPresenterImp::QuickLookPresenterImp(std::shared_ptr<FilePreviewReader> reader,
                                             std::shared_ptr<const platform::MimeTypeService> mimeTypes)
    : m_vc(new QuickLookViewController(std::move(reader), std::move(mimeTypes)))
{}

QuickLookPresenterImp::~QuickLookPresenterImp()
{
    // Does nothing when a parent has already deleted the widget, because the guarded pointer is
    // then null.
    delete m_vc.data();
}

QuickLookViewController& QuickLookPresenterImp::viewController() const
{
    // Requires a live widget, unlike view(), which returns null after its deletion.
    return *m_vc;
}

QWidget* QuickLookPresenterImp::view()
{
    return m_vc;
}

void QuickLookPresenterImp::showPreviewItem(std::shared_ptr<PreviewItem> item)
{
    if (m_vc)
        m_vc->setPreviewItem(std::move(item));
}

}  // namespace tdl::ui
