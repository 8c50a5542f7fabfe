#pragma once

#include "filetree/access/FileSystemAccessController.h"
#include "filetree/access/FoldersAccessValidationResult.h"
#include "platform/api/PathsGenerator.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::filetree {

// Sorts scan folders into the four kinds of access problem. Keeps no state
// beyond its controller; validate() runs on the caller's thread.
class FoldersAccessValidator {
public:
    // `paths` gives the home folder, whose Downloads, Desktop and Documents
    // are examined as protected folders, and the system-volume test.
    FoldersAccessValidator(std::shared_ptr<const FileSystemAccessController> accessController,
                           std::shared_ptr<const platform::PathsGenerator> paths);

    FoldersAccessValidationResult validate(const std::vector<std::string>& paths) const;

private:
    std::shared_ptr<const FileSystemAccessController> m_accessController;
    std::shared_ptr<const platform::PathsGenerator> m_paths;
};

}  // namespace tdl::filetree
