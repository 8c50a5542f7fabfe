#pragma once

#include "ui/pages/preview/PreviewInfoItem.h"
#include "ui/views/lists/AtomPresenter.h"

#include <memory>

namespace tdl::ui {

// The file information pane of a single-file page. Main thread.
class FileInfoPresenter : public AtomPresenter {
public:
    // Shows the item's dates; none (a current row that is no file) leaves the
    // pane showing the previous file.
    virtual void showInfo(std::shared_ptr<PreviewInfoItem> item) = 0;
};

}  // namespace tdl::ui
