#pragma once

#include "ui/pages/preview/PreviewItem.h"
#include "ui/views/lists/AtomPresenter.h"

#include <memory>

namespace tdl::ui {

// The preview pane of a category page. Main thread.
class PreviewPanePresenter : public AtomPresenter {
public:
    // Shows the item, or "-" and an empty preview for none. The page calls it
    // on every change of its current row.
    virtual void showPreviewItem(std::shared_ptr<PreviewItem> item) = 0;
};

}  // namespace tdl::ui
