#pragma once

#include "ui/views/cells/TableViewCellWithTrackingArea.h"

#include <string>

namespace tdl::ui {

// A cell with a button that shows its file in the file manager.
class RevealInFinderViewCell : public TableViewCellWithTrackingArea {
public:
    virtual void revealInFinder(const std::string& path);
};

}  // namespace tdl::ui
