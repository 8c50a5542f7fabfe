/*
 * Passes the path unchanged to the file manipulation utility; derived cells may override the
 * method.
 */
#include "ui/views/cells/RevealInFinderViewCell.h"

#include "ui/views/finder/CommonFinderFileManipulationUtility.h"

namespace tdl::ui {

void RevealInFinderViewCell::revealInFinder(const std::string& path)
{
    CommonFinderFileManipulationUtility::revealInFinder(path);
}

}  // namespace tdl::ui
