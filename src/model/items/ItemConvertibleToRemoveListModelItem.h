#pragma once

#include "filetree/tree/FileSystemItem.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tdl::model {

// The content of one remove-list row.
class SimpleRemoveItemDisplayContentConfigurator {
public:
    using Date = std::chrono::system_clock::time_point;

    virtual ~SimpleRemoveItemDisplayContentConfigurator() = default;
    virtual bool isDirectory() const = 0;
    // The item's local path.
    virtual const std::string& url() const = 0;
    virtual std::int64_t size() const = 0;  // logical bytes
    virtual std::optional<Date> contentModificationDate() const = 0;
};

// A model file item that can become a remove-list item. Model queue.
class ItemConvertibleToRemoveListModelItem {
public:
    virtual ~ItemConvertibleToRemoveListModelItem() = default;
    virtual std::shared_ptr<const SimpleRemoveItemDisplayContentConfigurator> removeItemContent() const = 0;
    // The node of the scanned tree the item stands for.
    virtual const filetree::FileSystemItemPtr& fileSystemItem() const = 0;
    virtual std::int64_t size() const = 0;
    virtual bool isSelected() const = 0;
    virtual void setIsSelected(bool selected) = 0;
};

}  // namespace tdl::model
