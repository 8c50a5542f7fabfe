/*
 * Hands the path on unchanged to FileManagerActions; a derived cell may override this.
 */
#include "ui/views/cells/RevealableCellPainter.h"

#include "ui/views/filemanager/FileManagerActions.h"

namespace tdl::ui {

void RevealableCellPainter::revealInFileManager(const std::string& path)
{
    FileManagerActions::revealInFileManager(path);
}

}  // namespace tdl::ui
