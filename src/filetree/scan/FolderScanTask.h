#pragma once

#include "filetree/exclusion/ExcludeTreeChecker.h"
#include "filetree/scan/ObjectWorkerCore.h"
#include "filetree/tree/FolderSystemItem.h"

#include <memory>
#include <string>

namespace tdl::filetree {

// One folder for the scan pool to read: its node (the entries read become its
// children), its full path, and the exclusion checker positioned at it.
// Exists only while the folder waits to be read or is being read.
class FolderScanTask final : public ObjectTask {
public:
    FolderScanTask(std::string path, FolderSystemItemPtr folderItem, std::shared_ptr<ExcludeTreeChecker> excludeChecker)
        : m_item(std::move(folderItem)), m_path(std::move(path)), m_excludeChecker(std::move(excludeChecker))
    {}

    const FolderSystemItemPtr& item() const { return m_item; }
    void setItem(FolderSystemItemPtr item) { m_item = std::move(item); }
    const std::string& path() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }
    const std::shared_ptr<ExcludeTreeChecker>& excludeChecker() const { return m_excludeChecker; }
    void setExcludeChecker(std::shared_ptr<ExcludeTreeChecker> checker) { m_excludeChecker = std::move(checker); }

private:
    FolderSystemItemPtr m_item;
    std::string m_path;
    std::shared_ptr<ExcludeTreeChecker> m_excludeChecker;
};

}  // namespace tdl::filetree
