#pragma once

#include "model/app/AppError.h"
#include "platform/api/RemovalFileSystem.h"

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
    // Where the scanned item lies and which entry it was when the list was
    // made (RemovalFileSystem::identify). The removal finds the item on disk
    // from its scan root and compares it with that, so that nothing but the
    // listed item is ever removed. Nothing when the item had no place below a
    // scan root.
    virtual std::optional<platform::ScannedEntry> scannedEntry() const = 0;
    // No error: the item was removed. Called on the notification queue,
    // inside the batch-removal scope.
    virtual void applyResult(const std::optional<model::AppError>& error) = 0;
};

}  // namespace tdl::removal
