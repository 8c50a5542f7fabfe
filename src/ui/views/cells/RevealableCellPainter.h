#pragma once

#include "ui/views/cells/TableViewCellWithTrackingArea.h"

#include <string>

namespace tdl::ui {

// A cell with a button that shows its file in the file manager.
class RevealableCellPainter : public TableViewCellWithTrackingArea {
public:
    virtual void revealInFileManager(const std::string& path);
};

}  // namespace tdl::ui
