#pragma once

#include "filetree/tree/FileSystemItem.h"
#include "model/app/AppError.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tdl::removal {

// One item handed to a remove run.
class RemoveListModelItem {
public:
    virtual ~RemoveListModelItem() = default;
    // The item's path (shown in the texts, checked with lstat after a failure).
    virtual std::string url() const = 0;
    // Bytes added to the removed total when the item goes.
    virtual std::int64_t size() const = 0;
    // The scanned node. The removal finds the item on disk from the node's
    // scan root down its parent chain, and compares it with what the node
    // recorded, so that nothing but the scanned item is ever removed.
    virtual filetree::FileSystemItemPtr fileSystemItem() const = 0;
    // No error: the item was removed. Called on the notification queue,
    // inside the batch-removal scope.
    virtual void applyResult(const std::optional<model::AppError>& error) = 0;
};

}  // namespace tdl::removal
