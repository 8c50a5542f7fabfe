#pragma once

#include "model/app/DisplayElement.h"
#include "model/selection/SelectionBagListener.h"

#include <cstdint>

namespace tdl::model {

// A category's information for the sidebar: its size and scanning flags. As a
// listener of the category's main bag it takes the bag's largest selectable
// size as the category's size. The display-list layer implements it. Model queue.
class ModelInfoItemInterface : public SelectionBagListener {
public:
    virtual DisplayElement element() const = 0;
    virtual bool isScanningEnable() const = 0;
    virtual void setIsScanningEnable(bool value) = 0;
    virtual bool isScanning() const = 0;
    virtual void setIsScanning(bool value) = 0;
    virtual std::int64_t size() const = 0;  // bytes
    virtual void setSize(std::int64_t size) = 0;
};

}  // namespace tdl::model
