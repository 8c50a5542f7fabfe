#pragma once

// Whether a hidden scanned file may appear in the results: hidden files and
// files in hidden folders count only when the user chose that very file or
// the nearest hidden folder above it as a scan folder.
//
//     FileSystemItemAcceptabilityCheckerImpl checker;
//     checker.setUserSelectedPaths(std::unordered_set<std::string>{"/home/me/.config"});
//     bool shown = checker.isAcceptable(node) && checker.isAcceptableByHiddenParent(node);
//
// Paths compare as exact bytes ("/a/.x/" is not "/a/.x"). The model refreshes
// the set before a scan; during the scan the checker is only read, from any
// thread.

#include "filetree/tree/FileSystemItem.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

namespace tdl::filetree {

class FileSystemItemAcceptabilityChecker {
public:
    virtual ~FileSystemItemAcceptabilityChecker() = default;
    // True unless the item itself is hidden and not a chosen scan path.
    virtual bool isAcceptable(const FileSystemItem& item) const = 0;
    // True unless the item's nearest hidden ancestor folder is not a chosen scan path.
    virtual bool isAcceptableByHiddenParent(const FileSystemItem& item) const = 0;
};

class FileSystemItemAcceptabilityCheckerImpl final : public FileSystemItemAcceptabilityChecker {
public:
    using Paths = std::unordered_set<std::string>;

    const std::optional<Paths>& userSelectedPaths() const { return m_userSelectedPaths; }
    // Not while a scan reads the checker.
    void setUserSelectedPaths(std::optional<Paths> paths) { m_userSelectedPaths = std::move(paths); }

    bool isAcceptable(const FileSystemItem& item) const override;
    bool isAcceptableByHiddenParent(const FileSystemItem& item) const override;

private:
    std::optional<Paths> m_userSelectedPaths;
};

}  // namespace tdl::filetree
